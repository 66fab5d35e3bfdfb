// Smoke, spray and rain. Without a picture a particle is a soft disc, whose edge `_Ragged` frays.

#include "Include/Lighting"

#property color _Color "#FFFFFF"
#property texture _MainTex "white"
#property float _Ragged 0
#property float _Lit 1
#state {"blend": "Alpha", "cull": "Off"}

#ifdef FRAGMENT
vec4 Picture() {
#ifdef HAS_MainTex
    return texture(_MainTex, Tile(vUv, _MainTex_ST));
#else
    vec2 at = 2.0 * vUv - 1.0;
    vec2 waves = sin(at * 5.0 + 1.7 * sin(at.yx * 3.7 + vec2(1.0, 2.6)));
    float lumps = _Ragged * (0.5 + 0.5 * waves.x * waves.y);
    float inside = saturate(1.0 - dot(at, at) * (1.0 + lumps));
    return vec4(vec3(1.0 - 0.2 * lumps), inside * inside * (1.0 - 0.35 * lumps));
#endif
}

void main() {
    vec4 color = Picture() * vColor * _Color;
    // A cloud has no side that faces the sun, and scatters about half of its light towards any eye.
    color.rgb *= mix(vec3(1.0), RollOff(uAmbientSky.rgb + 0.5 * uSunLight.rgb), _Lit);
    // One that drifts through the camera would blink over the whole picture.
    color.a *= smoothstep(0.3, 1.2, distance(vWorld, uEye.xyz));
    Output(color);
}
#endif
