/*
 * Holds a sound decoded in full when it is loaded; sources share the clip by reference and can
 * only read its samples, since nothing here changes them after construction.
 */
#pragma once

#include "engine/assets/resources.h"
#include "engine/audio/wav.h"

namespace marvek {

/// A sound that sources play.
class AudioClip final : public Resource {
public:
    static constexpr std::string_view kSuffix = ".wav";
    static Asset<AudioClip> FromFile(const ResourceFile& file) {
        return std::make_shared<AudioClip>(DecodeWav(file.bytes, file.name));
    }

    explicit AudioClip(Pcm pcm) : pcm_(std::move(pcm)) {}

    /// At pitch 1, s.
    float Length() const { return pcm_.Seconds(); }
    const Pcm& Samples() const { return pcm_; }

private:
    Pcm pcm_;
};

}  // namespace marvek
