#pragma once

#include <memory>
#include <unordered_map>
#include <utility>

#include <GLES3/gl3.h>

namespace marvek {

/// Owns one object of the graphics card.
template <void (*Generate)(GLsizei, GLuint*), void (*Delete)(GLsizei, const GLuint*)>
class GlObject {
public:
    GlObject() { Generate(1, &name_); }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;
    ~GlObject() { Delete(1, &name_); }

    operator GLuint() const { return name_; }

private:
    GLuint name_ = 0;
};

using GlBuffer = GlObject<glGenBuffers, glDeleteBuffers>;
using GlFramebuffer = GlObject<glGenFramebuffers, glDeleteFramebuffers>;
using GlRenderbuffer = GlObject<glGenRenderbuffers, glDeleteRenderbuffers>;
using GlTexture = GlObject<glGenTextures, glDeleteTextures>;
using GlVertexArray = GlObject<glGenVertexArrays, glDeleteVertexArrays>;

inline void SetEnabled(GLenum capability, bool enabled) {
    enabled ? glEnable(capability) : glDisable(capability);
}

/// The graphics card's twins of resources, each made when it is first asked for and kept while the resource lives.
template <class Source, class Twin>
class GpuCache {
public:
    Twin& operator[](const std::shared_ptr<Source>& source) {
        // A new resource may lie where a dead one did.
        const auto known = entries_.find(source.get());
        if (known != entries_.end() && !known->second.source.expired()) return known->second.twin;
        if (known != entries_.end()) entries_.erase(known);
        Entry& entry = entries_[source.get()];
        entry.source = source;
        return entry.twin;
    }

    void DropDead() {
        std::erase_if(entries_, [](const auto& entry) { return entry.second.source.expired(); });
    }

private:
    struct Entry {
        std::weak_ptr<Source> source;
        Twin twin;
    };

    std::unordered_map<const Source*, Entry> entries_;
};

}  // namespace marvek
