// The paint shop's square: from grey to the hue "_Color" rightwards, from black upwards. Its picture holds each point's
// own place, in red and green, which stays true wherever an atlas puts it.

#include "Include/Common"

#property color _Color "#FF0000"
#property texture _MainTex "white"
#state {"blend": "Alpha", "cull": "Off"}

#ifdef FRAGMENT
void main() {
    vec4 picture = texture(_MainTex, vUv);
    vec2 place = ToSrgb(picture.rgb).rg;
    OutputFlat(vec4(ToLinear(mix(vec3(1.0), ToSrgb(_Color.rgb), place.x) * place.y), picture.a) * vColor);
}
#endif
