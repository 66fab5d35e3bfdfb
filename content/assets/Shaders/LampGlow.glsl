// Lies on the lens of a lit lamp. The vertex colour is its light, and the bulb is where the texture coordinates are 0.

#include "Include/Common"

#property float _Heat 0.3
#property float _Intensity 0
#state {"blend": "Alpha", "depthBias": 1}

#ifdef FRAGMENT
void main() {
    float bulb = exp(-2.2 * dot(vUv, vUv));
    // Too much light for the eye turns red to orange, and anything else to white.
    float heat = (_Heat + 0.15 * saturate(_Intensity)) * bulb * bulb;
    Output(vec4(vColor.rgb * mix(0.7, 1.1, bulb) + heat * vec3(1.0, 0.6, 0.3), vColor.a));
}
#endif
