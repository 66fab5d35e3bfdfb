// The letters of a TextMesh, which sets these properties. The picture's alpha is the distance from their outline.

#define MATTE
#include "Include/Lighting"

#property texture _MainTex "white"
#property float _OutlineWidth 0
#property color _OutlineColor "#000000"
#property float _Lit 0
#state {"blend": "Alpha", "depthBias": 1}

#ifdef FRAGMENT
const float kReach = 8.0;  // of the distances on each side of the outline, texels

void main() {
    float inside = (texture(_MainTex, vUv).a - 0.5) * 2.0 * kReach;
    vec2 texels = vUv * vec2(textureSize(_MainTex, 0));
    float pixel = sqrt(length(dFdx(texels)) * length(dFdy(texels)));
    // The soft edge must end within the field, or far letters would show as boxes.
    float edge = clamp(pixel, 1e-3, 2.0 * (kReach - _OutlineWidth));
    float letter = saturate(0.5 + inside / edge);
    float outline = _OutlineWidth > 0.0 ? saturate(0.5 + (inside + _OutlineWidth) / edge) * _OutlineColor.a : 0.0;

    float alpha = mix(outline, 1.0, letter);
    vec4 color = vec4(mix(_OutlineColor.rgb, vColor.rgb, letter / max(alpha, 1e-4)), alpha * vColor.a);
    Output(_Lit > 0.5 ? Shade(PlainSurface(color)) : color);
}
#endif
