/*
 * Reads the renderer's name from GL, which needs a current context; a null answer becomes an empty
 * string.
 */
#include "engine/render/gl/driver.h"

#include <GLES3/gl3.h>

#include "engine/device/display.h"

namespace marvek {

std::string GraphicsRendererName() {
    Display::Get().RequireContext();
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

}  // namespace marvek
