// A night with no ground: stars of two sizes and a faint band of the galaxy, worked out from the direction alone.

#include "Include/Common"

#property color _Deep "#02030A"
#property color _Band "#1A1630"

#ifdef FRAGMENT
float Hash(vec3 cell) {
    return fract(sin(dot(cell, vec3(12.9898, 78.233, 37.719))) * 43758.5453);
}

// A star in about `share` of the cells of a grid `cells` across; each sits somewhere in its cell, dim or bright.
float Stars(vec3 direction, float cells, float share) {
    vec3 at = direction * cells;
    vec3 cell = floor(at);
    if (Hash(cell) < 1.0 - share) return 0.0;
    vec3 centre = cell + 0.5 + 0.3 * (vec3(Hash(cell + 1.7), Hash(cell + 3.1), Hash(cell + 5.3)) - 0.5);
    return smoothstep(0.28, 0.0, length(at - centre)) * (0.3 + 0.7 * Hash(cell + 9.2));
}

void main() {
    vec3 direction = normalize(vWorld - uEye.xyz);
    float across = dot(direction, normalize(vec3(0.35, 0.75, 0.55)));
    float band = exp(-14.0 * across * across);
    vec3 color = mix(_Deep.rgb, _Band.rgb, band);
    color += vec3(0.9, 0.92, 1.0) * Stars(direction, 160.0, 0.06);
    color += vec3(0.75, 0.8, 1.0) * 0.6 * Stars(direction, 380.0, 0.05 + 0.2 * band);
    OutputFlat(vec4(color, 1.0));
}
#endif
