// The properties of "Lit", for shaders that start from its surface and change something.

#property color _Color "#FFFFFF"
#property texture _MainTex "white"
#property float _Smoothness 0
#property float _Metallic 0
#property color _Emission "#000000"
#property float _EmissionLM 1
#property texture _Illum "white"

#include "Include/Lighting"

#ifdef FRAGMENT

Surface StandardSurface() {
    vec2 uv = Tile(vUv, _MainTex_ST);
    vec4 painted = vec4(1.0);
#ifdef HAS_MainTex
    painted = texture(_MainTex, uv);
#endif
    Surface surface = PlainSurface(painted * _Color * vColor);
    surface.smoothness = _Smoothness;
    surface.metallic = _Metallic;
    // Vertex colours carry baked shading, and what lies in the shade mirrors less.
    surface.occlusion = mix(0.25, 1.0, sqrt(Brightest(vColor.rgb)));
#ifdef HAS_Illum
    painted = texture(_Illum, uv);
#endif
    surface.emission = painted.rgb * _Emission.rgb * _EmissionLM;
    return surface;
}

#endif
