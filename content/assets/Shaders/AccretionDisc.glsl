// Glowing matter that whirls round the black hole, on a square card: a disc between `_Inner` and the edge, in streaks
// that wind inward, hotter toward the middle.

#include "Include/Common"

#property color _TintColor "#FF9040"
#property float _Inner 0.3
#property float _Spin 0.6
#state {"blend": "Additive", "cull": "Off", "depthWrite": false}

#ifdef FRAGMENT
void main() {
    vec2 at = 2.0 * vUv - 1.0;
    float radius = length(at);
    float angle = atan(at.y, at.x);
    float body = smoothstep(_Inner, _Inner + 0.08, radius) * smoothstep(1.0, 0.55, radius);
    float streaks = 0.55 + 0.45 * sin(3.0 * angle + 14.0 * radius - _Spin * TIME / max(radius, 0.2));
    float heat = 1.0 - saturate((radius - _Inner) / (1.0 - _Inner));
    vec3 color = _TintColor.rgb * (0.35 + 1.4 * heat * heat) + vec3(0.4) * heat * heat * heat;
    OutputFlat(vec4(color * body * streaks, 1.0));
}
#endif
