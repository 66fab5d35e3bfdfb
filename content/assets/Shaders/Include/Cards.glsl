// For leaves and blades that are cut out of a picture.

#ifdef FRAGMENT

// Reducing a picture thins its alpha out, and a plant must not thin out with distance.
vec4 CardColor(sampler2D picture) {
    vec4 color = texture(picture, vUv);
    vec2 texels = fwidth(vUv) * vec2(textureSize(picture, 0));
    color.a *= 1.0 + 0.16 * clamp(log2(max(texels.x, texels.y)) - 1.5, 0.0, 3.0);
    return color;
}

#endif
