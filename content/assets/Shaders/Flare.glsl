// The glare of a lamp: a white core in a coloured halo, with faint rays.

#include "Include/Common"

#state {"blend": "Additive", "cull": "Off"}

#ifdef FRAGMENT
float Ray(vec2 at, vec2 along) {
    return exp(-45.0 * abs(dot(at, vec2(-along.y, along.x))));
}

void main() {
    vec2 at = 2.0 * vUv - 1.0;
    float away = length(at);
    float inside = saturate(1.0 - away);
    float core = exp(-90.0 * away * away);
    float rays = 0.5 * Ray(at, vec2(1.0, 0.0)) + 0.2 * (Ray(at, vec2(0.5, 0.87)) + Ray(at, vec2(-0.5, 0.87)));
    float glare = 1.0 - exp(-3.0 * core - inside * inside * (0.3 + 1.1 * inside * inside + rays));
    OutputFlat(vec4(vColor.rgb + 0.35 * core * Brightest(vColor.rgb), glare * vColor.a));
}
#endif
