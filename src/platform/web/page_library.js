// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the game's browser platform asks of the page: the canvas the frames
// are painted on, the Web Audio graph the synthesizer plays through, and
// IndexedDB, which keeps the key file across visits. Runs on the page's
// one thread, between the game's frames.

mergeInto(LibraryManager.library, {
  chromawellSizeCanvas: function(width, height) {
    var canvas = Module['canvas'];
    canvas.width = width;
    canvas.height = height;
    if (Module['onCanvasSized']) Module['onCanvasSized'](width, height);
  },

  // The screen's pixels are read in place: a view on the game's memory,
  // made anew each time since the memory may have grown meanwhile.
  chromawellPaintCanvas: function(pixels, width, height, x, y, w, h) {
    var canvas = Module['canvas'];
    var context = Module['canvasContext'];
    if (!context || context.canvas !== canvas) {
      context = Module['canvasContext'] = canvas.getContext('2d');
    }
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    context.putImageData(new ImageData(bytes, width, height), 0, 0, x, y, w, h);
    if (Module['onFramePainted']) Module['onFramePainted']();
  },

  // The graph: the game's buffers, then an analyser any test may read
  // (Module.gameAudio.analyser), then the speakers. Its context stays
  // suspended until the page resumes it at the player's first key or click.
  chromawellStartPageAudio: function(sampleRate, frames) {
    var Context = window['AudioContext'] || window['webkitAudioContext'];
    if (!Context) return 1;
    var context;
    try {
      context = new Context({sampleRate: sampleRate});
    } catch (error) {
      return 2;
    }
    var processor = context.createScriptProcessor(frames, 0, 2);
    var analyser = context.createAnalyser();
    analyser.fftSize = 2048;
    processor.onaudioprocess = function(event) {
      var out = event.outputBuffer;
      var count = out.length;
      var at = Module['_chromawellMixAudio'](count) >> 2;
      var left = out.getChannelData(0);
      var right = out.getChannelData(1);
      for (var i = 0; i < count; i++) {
        left[i] = HEAPF32[at + 2 * i];
        right[i] = HEAPF32[at + 2 * i + 1];
      }
    };
    processor.connect(analyser);
    analyser.connect(context.destination);
    Module['gameAudio'] = {context: context, processor: processor, analyser: analyser};
    if (Module['onAudioOpened']) Module['onAudioOpened'](Module['gameAudio']);
    return 0;
  },

  chromawellStopPageAudio: function() {
    var audio = Module['gameAudio'];
    if (!audio) return;
    audio.processor.onaudioprocess = null;
    audio.processor.disconnect();
    audio.analyser.disconnect();
    audio.context.close();
    Module['gameAudio'] = null;
  },

  // Writes what the game saved in its folder out to IndexedDB.
  chromawellKeepSavedFiles: function() {
    FS.syncfs(false, function(error) {
      if (error) err('Could not keep the saved files: ' + error);
    });
  },
});
