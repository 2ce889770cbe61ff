// The extension names the engine's OpenAL backend refers to (loopback, disconnect, device pause); the
// browser's OpenAL has none of them, so alcIsExtensionPresent says no at run time and the backend
// goes on as it does on a desktop without them.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_MONO_SOFT 0x1500
#define ALC_FLOAT_SOFT 0x1406
#define ALC_CONNECTED 0x313
#ifndef AL_FORMAT_MONO_FLOAT32
#define AL_FORMAT_MONO_FLOAT32 0x10010
#endif

typedef ALCdevice*(*LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar*);
typedef void(*LPALCRENDERSAMPLESSOFT)(ALCdevice*, ALCvoid*, ALCsizei);
typedef void(*LPALCDEVICEPAUSESOFT)(ALCdevice*);
typedef void(*LPALCDEVICERESUMESOFT)(ALCdevice*);
