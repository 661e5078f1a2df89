#include "audio/voices.h"

Voice voices[voiceCount];
