// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the game's browser platform asks of the page: the canvas the frames
// are painted on, the Web Audio graph the synthesizer plays through,
// IndexedDB, which keeps the key file across visits, and the word that the
// game records, which the page's "Save this game" waits for. Runs on the
// page's one thread, between the game's frames.

mergeInto(LibraryManager.library, {
  // The side the page's room holds for the game, in device pixels; 0
  // before the page has worked it out.
  chromawellAskedSide: function() {
    return Module['gameSide'] || 0;
  },

  chromawellSizeCanvas: function(width, height) {
    var canvas = Module['canvas'];
    canvas.width = width;
    canvas.height = height;
    if (Module['onCanvasSized']) Module['onCanvasSized'](width, height);
  },

  // The screen's pixels are read in place: a view on the game's memory,
  // kept while it still looks at the same pixels of the same memory (the
  // memory is replaced when it grows), where a frame paints up to twenty
  // stretches.
  $chromawellScreenImage: {image: null, buffer: null, pixels: 0},
  chromawellPaintCanvas__deps: ['$chromawellScreenImage'],
  chromawellPaintCanvas: function(pixels, width, height, x, y, w, h) {
    var canvas = Module['canvas'];
    var context = Module['canvasContext'];
    if (!context || context.canvas !== canvas) {
      context = Module['canvasContext'] = canvas.getContext('2d');
    }
    var screen = chromawellScreenImage;
    if (!screen.image || screen.buffer !== HEAPU8.buffer || screen.pixels !== pixels ||
        screen.image.width !== width || screen.image.height !== height) {
      var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
      screen.image = new ImageData(bytes, width, height);
      screen.buffer = HEAPU8.buffer;
      screen.pixels = pixels;
    }
    context.putImageData(screen.image, 0, 0, x, y, w, h);
  },

  // A turn for the page that ends as soon as the page has had it: a message
  // the page posts to itself comes back once what was waiting (drawing, key
  // presses) has run, where a timer would wait at least 4 ms once timers
  // nest, as they do from one turn to the next. The game is woken as a timer
  // wakes it: the runtime stays up meanwhile, and ends once main returns.
  // One channel serves every turn, held here so that it lives as long as
  // the game.
  $chromawellTurns: {channel: null, wakeUp: null},
  chromawellTakeTurn__deps: ['$Asyncify', '$chromawellTurns', '$callUserCallback',
                             '$runtimeKeepalivePush', '$runtimeKeepalivePop'],
  chromawellTakeTurn: function() {
    var turns = chromawellTurns;
    if (!turns.channel) {
      turns.channel = new MessageChannel();
      turns.channel.port1.onmessage = function() {
        var wakeUp = turns.wakeUp;
        turns.wakeUp = null;
        runtimeKeepalivePop();
        callUserCallback(wakeUp);
      };
    }
    Asyncify.handleSleep(function(wakeUp) {
      turns.wakeUp = wakeUp;
      runtimeKeepalivePush();
      turns.channel.port2.postMessage(null);
    });
  },

  // The first pad with the browser's standard layout, read once a frame
  // between frames: its pressed buttons as bits and its left stick (axes 0
  // and 1) from -32768 to 32767. 0 while the page sees no such pad: browsers
  // show a pad to a page only from its first button press. The page's own
  // buttons (web/page_buttons.js: the touch controls, the pause when the page
  // is hidden) are pressed on that pad too, or are a pad of their own: one
  // that is always there, so that a press read in one look and let go in
  // the next is played whole.
  chromawellReadPad: function(buttons, stick) {
    var pageButtons = Module['readPageButtons'];
    var own = pageButtons ? pageButtons() : 0;
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    var axes = [];
    var found = false;
    for (var index = 0; index < pads.length && !found; ++index) {
      var pad = pads[index];
      if (!pad || !pad.connected || pad.mapping !== 'standard') continue;
      found = true;
      for (var button = 0; button < pad.buttons.length && button < 32; ++button) {
        if (pad.buttons[button].pressed) own |= 1 << button;
      }
      axes = pad.axes;
    }
    if (!found && !pageButtons) return 0;
    HEAPU32[buttons >> 2] = own >>> 0;
    for (var axis = 0; axis < 2; ++axis) {
      var value = axis < axes.length ? axes[axis] : 0;
      HEAP16[(stick >> 1) + axis] = Math.max(-32768, Math.min(32767, Math.round(value * 32767)));
    }
    return 1;
  },

  // Whenever the frames shown since the last time are on the canvas: once a
  // frame in play, once a turn in a fast replay (a frame that changed
  // nothing paints nothing, and still ends here).
  chromawellFrameShown: function() {
    if (Module['onFramePainted']) Module['onFramePainted']();
  },

  // A page that reads back every frame asks for every one to be painted.
  chromawellPaintsEveryFrame: function() {
    return Module['paintEveryFrame'] ? 1 : 0;
  },

  // The graph: the game's output node, then an analyser any test may read
  // (Module.gameAudio.analyser), then the speakers. The node runs on the
  // browser's audio thread and asks the page for chunks of the game's
  // sound, which the page mixes between the game's frames and hands over,
  // keeping aheadFrames queued. Its context stays suspended until the page
  // resumes it at the player's first key or click. This is the node's own
  // code, run in the browser's audio worklet scope.
  $chromawellOutputNode: function() {
    class GameOutput extends AudioWorkletProcessor {
      constructor(options) {
        super();
        this.chunks = [];
        this.at = 0;
        this.queued = 0;
        this.asked = 0;
        this.chunkFrames = options.processorOptions.chunkFrames;
        this.aheadFrames = options.processorOptions.aheadFrames;
        this.port.onmessage = (event) => {
          this.chunks.push(event.data);
          this.queued += event.data.length / 2;
          this.asked -= event.data.length / 2;
        };
        this.ask();
      }
      ask() {
        while (this.queued + this.asked < this.aheadFrames) {
          this.port.postMessage(this.chunkFrames);
          this.asked += this.chunkFrames;
        }
      }
      process(inputs, outputs) {
        const left = outputs[0][0];
        const right = outputs[0][1];
        for (let i = 0; i < left.length; i++) {
          const chunk = this.chunks[0];
          if (!chunk) {
            left[i] = 0;
            right[i] = 0;
            continue;
          }
          left[i] = chunk[this.at];
          right[i] = chunk[this.at + 1];
          this.at += 2;
          this.queued--;
          if (this.at >= chunk.length) {
            this.chunks.shift();
            this.at = 0;
          }
        }
        this.ask();
        return true;
      }
    }
    registerProcessor('chromawell-output', GameOutput);
  },

  chromawellStartPageAudio__deps: ['$chromawellOutputNode'],
  chromawellStartPageAudio: function(sampleRate, chunkFrames) {
    var Context = window['AudioContext'] || window['webkitAudioContext'];
    if (!Context) return 1;
    var context;
    try {
      context = new Context({sampleRate: sampleRate});
    } catch (error) {
      return 2;
    }
    if (!context.audioWorklet) {
      context.close();
      return 3;
    }
    var analyser = context.createAnalyser();
    analyser.fftSize = 2048;
    analyser.connect(context.destination);
    // chunksMixed counts what the game has played so far.
    var audio = Module['gameAudio'] = {context: context, analyser: analyser, node: null,
                                       chunksMixed: 0};
    var code = URL.createObjectURL(
        new Blob(['(' + chromawellOutputNode + ')();'], {type: 'text/javascript'}));
    context.audioWorklet.addModule(code).then(function() {
      URL.revokeObjectURL(code);
      if (Module['gameAudio'] !== audio) return;
      var node = audio.node = new AudioWorkletNode(context, 'chromawell-output', {
        numberOfInputs: 0,
        numberOfOutputs: 1,
        outputChannelCount: [2],
        processorOptions: {chunkFrames: chunkFrames, aheadFrames: 3 * chunkFrames},
      });
      node.port.onmessage = function(event) {
        var frames = event.data;
        var at = Module['_chromawellMixAudio'](frames) >> 2;
        var chunk = HEAPF32.slice(at, at + 2 * frames);
        node.port.postMessage(chunk, [chunk.buffer]);
        audio.chunksMixed++;
      };
      node.connect(analyser);
    }, function(error) {
      // The game ended, or the player left the page, before the node had
      // loaded: nothing is left to play. Otherwise the page plays silent.
      URL.revokeObjectURL(code);
      if (Module['gameAudio'] === audio) err('Unable to start the sound: ' + error.message);
    });
    if (Module['onAudioOpened']) Module['onAudioOpened'](audio);
    return 0;
  },

  chromawellStopPageAudio: function() {
    var audio = Module['gameAudio'];
    if (!audio) return;
    Module['gameAudio'] = null;
    if (audio.node) {
      audio.node.port.onmessage = null;
      audio.node.disconnect();
    }
    audio.analyser.disconnect();
    audio.context.close();
  },

  // The game records from now on: the page may ask for copies of its
  // recording (web/replays.js).
  chromawellRecordingOffered: function() {
    if (Module['onRecordingOffered']) Module['onRecordingOffered']();
  },

  // Writes what the game saved in its folder out to IndexedDB.
  chromawellKeepSavedFiles: function() {
    FS.syncfs(false, function(error) {
      if (error) err('Could not keep the saved files: ' + error);
    });
  },
});
