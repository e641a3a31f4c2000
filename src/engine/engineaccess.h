#pragma once

class EnginePlayer;

// The one engine player of the process; probing, preview, editor and trim share it.
EnginePlayer *getEnginePlayer();
