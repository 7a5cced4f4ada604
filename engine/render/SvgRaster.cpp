// SVG to SDL surface through librsvg and cairo.
#include <SDL.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include "engine/render/Sprite.h"

namespace loo {

namespace {

// cairo hands out premultiplied ARGB; SDL blends straight alpha, so divide it
// back out or half-transparent edges come out dark.
SDL_Surface* ToStraightSurface(cairo_surface_t* cs, int w, int h) {
    // This format packs a pixel into a 32-bit word in the same order as cairo's ARGB32, so words
    // can be copied across directly.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    const unsigned char* src = cairo_image_surface_get_data(cs);
    int stride = cairo_image_surface_get_stride(cs);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by each surface's own stride, since either may pad its rows and the two
        // need not agree.
        const uint32_t* in = reinterpret_cast<const uint32_t*>(src + size_t(y) * size_t(stride));
        uint32_t* out = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(s->pixels) +
                                                    size_t(y) * size_t(s->pitch));
        for (int x = 0; x < w; ++x) {
            uint32_t p = in[x];
            uint32_t a = p >> 24;
            // Zero alpha is handled apart because the division below would be by zero; at 255 the
            // colours are already straight.
            if (a == 0) {
                out[x] = 0;
            } else if (a == 255) {
                out[x] = p;
            } else {
                // Adding a / 2 rounds to nearest: at alpha 128 a stored 64 becomes (64 x 255 + 64)
                // / 128 = 128. The cap keeps a channel larger than its alpha from spilling into
                // the neighbouring bits.
                auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
                uint32_t r = un((p >> 16) & 0xFF), g = un((p >> 8) & 0xFF), b = un(p & 0xFF);
                out[x] = (a << 24) | (r << 16) | (g << 8) | b;
            }
        }
    }
    return s;
}

// Draws the document over a fresh transparent surface and returns a straight-alpha copy. The
// handle stays the caller's; the cairo objects are released on each path.
SDL_Surface* Render(RsvgHandle* h, int w, int hgt, std::string* err) {
    cairo_surface_t* cs = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, hgt);
    // cairo reports failure through the surface's status, not a null pointer, and even a failed
    // surface is passed to destroy.
    if (cairo_surface_status(cs) != CAIRO_STATUS_SUCCESS) {
        if (err) *err = "cannot make a drawing surface";
        cairo_surface_destroy(cs);
        return nullptr;
    }
    cairo_t* cr = cairo_create(cs);
    RsvgRectangle vp{0, 0, double(w), double(hgt)};
    GError* e = nullptr;
    gboolean ok = rsvg_handle_render_document(h, cr, &vp, &e);
    cairo_destroy(cr);
    // Pending drawing must be flushed before the pixels are read directly.
    cairo_surface_flush(cs);
    SDL_Surface* s = nullptr;
    if (ok) {
        s = ToStraightSurface(cs, w, hgt);
    } else if (err) {
        *err = e ? e->message : "render failed";
    }
    // Freed only after its message has been copied into err.
    if (e) g_error_free(e);
    cairo_surface_destroy(cs);
    return s;
}

// Takes over both the handle and the error from its callers and releases them, so neither
// Rasterise function cleans up after this call.
SDL_Surface* RasteriseHandle(RsvgHandle* h, GError* e, int w, int hgt, std::string* err) {
    if (!h) {
        if (err) *err = e ? e->message : "cannot read the SVG";
        if (e) g_error_free(e);
        return nullptr;
    }
    // librsvg's default is 90 dpi; art in physical units expects the CSS 96.
    rsvg_handle_set_dpi(h, 96);
    SDL_Surface* s = Render(h, w, hgt, err);
    g_object_unref(h);
    return s;
}

}  // namespace

SDL_Surface* RasteriseSvgFile(const std::string& file, int w, int h, std::string* err) {
    // Checked before the file is opened, so no handle needs releasing on this path.
    if (w <= 0 || h <= 0) {
        if (err) *err = "empty size";
        return nullptr;
    }
    GError* e = nullptr;
    // From the file (not memory) so images the art refers to resolve beside it.
    RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &e);
    return RasteriseHandle(handle, e, w, h, err);
}

SDL_Surface* RasteriseSvgData(std::string_view data, int w, int h, std::string* err) {
    if (w <= 0 || h <= 0) {
        if (err) *err = "empty size";
        return nullptr;
    }
    GError* e = nullptr;
    // Data in memory has no location, so relative references to other files have nothing to
    // resolve against.
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(data.data()), gsize(data.size()), &e);
    return RasteriseHandle(handle, e, w, h, err);
}

// Tries the size in pixels first, then the viewBox. When neither gives two positive sides the
// result is nullopt, which SpriteLibrary::Describe records as damaged.
std::optional<Vec2> SvgIntrinsicSize(const std::string& file) {
    GError* e = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_file(file.c_str(), &e);
    if (!h) {
        if (e) g_error_free(e);
        return std::nullopt;
    }
    // The same dpi as in RasteriseHandle, so the reported size matches the drawing: a width of 1in
    // is 96 pixels in both.
    rsvg_handle_set_dpi(h, 96);
    std::optional<Vec2> out;
    double w = 0, hgt = 0;
    // Fails for sizes that cannot be turned into pixels on their own, such as percentages.
    if (rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &hgt) && w > 0 && hgt > 0) {
        out = Vec2{float(w), float(hgt)};
    } else {
        // Only a viewBox (no width/height): its size, one unit a pixel.
        gboolean hasW, hasH, hasVb;
        RsvgLength lw, lh;
        RsvgRectangle vb;
        rsvg_handle_get_intrinsic_dimensions(h, &hasW, &lw, &hasH, &lh, &hasVb, &vb);
        if (hasVb && vb.width > 0 && vb.height > 0) out = Vec2{float(vb.width), float(vb.height)};
    }
    g_object_unref(h);
    return out;
}

}  // namespace loo
