// Skin, eyes and cloth. A vertex's red, green and blue say how much it takes of each of the three colours.

#property color _Color1 "#FFFFFF"
#property color _Color2 "#FFFFFF"
#property color _Color3 "#FFFFFF"
#property color _Reflection "#000000"
#property float _Smoothness 0

#ifndef HAS_Smoothness
#define MATTE
#endif
#include "Include/Lighting"

#ifdef FRAGMENT
void main() {
    Surface surface = PlainSurface(vec4(mat3(_Color1.rgb, _Color2.rgb, _Color3.rgb) * vColor.rgb, 1.0));
    surface.smoothness = _Smoothness;
    // Light that wanders under the skin, or along its down, softens the shaded side and the outline.
    float outline = 1.0 - saturate(dot(surface.normal, ToEye()));
    surface.emission = _Reflection.rgb * surface.albedo * (uAmbientSky.rgb + 0.3 * uSunLight.rgb) * (0.5 + outline * outline);
    Output(Shade(surface));
}
#endif
