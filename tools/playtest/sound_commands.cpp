/*
 * Records what the game plays during a wait and writes it as a WAV file.
 */
#include "engine/audio/audio.h"
#include "playtest/command.h"

namespace marvek {

PLAYTEST_COMMAND(listen) {
    const std::string file = line.Word();
    const double seconds = line.Number();
    Audio::Get().StartRecording();
    game.Wait(seconds);
    WriteFile(file, EncodeWav(Audio::Get().StopRecording()));
}

}  // namespace marvek
