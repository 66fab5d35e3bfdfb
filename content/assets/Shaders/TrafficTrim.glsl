// All of a traffic car but its paint and glass, in one draw call. The texture coordinates hold smoothness and metal,
// and a vertex alpha below 1 marks a lens, which shines at night.

#include "Include/Lighting"

#property float _Night 0

#ifdef FRAGMENT
void main() {
    Surface surface = PlainSurface(vec4(vColor.rgb, 1.0));
    surface.smoothness = vUv.x;
    surface.metallic = vUv.y;
    surface.occlusion = mix(0.25, 1.0, sqrt(Brightest(vColor.rgb)));
    surface.emission = vColor.rgb * (2.5 * _Night * (1.0 - vColor.a));
    Output(Shade(surface));
}
#endif
