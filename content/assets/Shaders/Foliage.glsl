// Cards of leaves that stir in the wind. Their normals are those of the whole crown, on both sides.

#include "Include/Leaves"

#ifdef VERTEX
vec3 Moved(vec3 world) {
    vTint = OwnTint();
    float gust = sin(TIME * 1.3 + world.x * 0.35 + world.z * 0.27) + 0.4 * sin(TIME * 2.9 + world.y + world.z);
    return world + vec3(1.0, 0.0, 0.6) * gust * 0.05 * min(aPosition.y, 1.0);
}
#else
void main() {
    OutputLeaves(normalize(vNormal));
}
#endif
