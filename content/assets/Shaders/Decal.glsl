// A decal over a car's paint. Its picture is a mask: white takes the first highlight colour, black the second, and
// its alpha says where the paint shows through. Each channel mixes on its own, so that a picture in colour, with white
// and black highlights, shows as it is. Offset and scale move it over the side, which the body's texture coordinates
// see from tail to nose and from the ground to the belt line. It shows once, whether its picture repeats or not, so that
// a player's picture does not tile over the roof.

#include "Include/Standard"

#property float _XPos 0
#property float _YPos 0
#property float _XScale 1
#property float _YScale 1
#property color _HighlightColor1 "#FFFFFF"
#property color _HighlightColor2 "#000000"

#ifdef FRAGMENT
void main() {
    vec2 place = vUv * vec2(_XScale, _YScale) + vec2(_XPos, _YPos);
    vec4 mask = texture(_MainTex, place);
    vec2 inside = step(vec2(0.0), place) * step(place, vec2(1.0));
    vec4 color = mix(_HighlightColor2, _HighlightColor1, vec4(mask.rgb, mask.r));
    Surface surface = PlainSurface(vec4(color.rgb, color.a * mask.a * inside.x * inside.y));
    surface.smoothness = 0.8;  // under the same lacquer as the paint
    Output(Shade(surface));
}
#endif
