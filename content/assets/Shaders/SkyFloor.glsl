// The sky below the horizon: one colour, behind everything.

#define SKYBOX
#include "Include/Common"

#property color _Color "#808080"
#state {"queue": 2500, "depthWrite": false, "cull": "Off"}

#ifdef FRAGMENT
void main() {
    OutputFlat(_Color);
}
#endif
