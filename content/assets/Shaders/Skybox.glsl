// A sky box: a cube map, or else a clear sky with the sun in it.

#include "Include/Common"

#property cube _Cube "black"
#property color _Zenith "#4A86D8"
#property color _Horizon "#D3E2EE"
#property color _Ground "#7C8072"

#ifdef FRAGMENT
void main() {
    vec3 direction = normalize(vWorld - uEye.xyz);
#ifdef HAS_Cube
    vec3 color = texture(_Cube, direction).rgb;
#else
    float low = 1.0 - saturate(direction.y);
    low *= low;
    vec3 color = mix(_Zenith.rgb, _Horizon.rgb, low * low);
    float offSun = 1.0 - dot(direction, uToSun.xyz);
    color += uSunLight.rgb * 0.0006 / (offSun + 0.0002);
    color = mix(color, _Ground.rgb, saturate(-8.0 * direction.y));
#endif
    Output(vec4(color, 1.0));
}
#endif
