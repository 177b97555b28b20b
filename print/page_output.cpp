/*
 * Turns a Document into the bytes of a file, held in memory. PDF, SVG and EPS use a stream surface
 * drawn page by page in points; PNG uses an image of page 0, scaled to the resolution. Both paths
 * give cairo the same callback, which appends to a string, and report a failure as cairo's own
 * status text.
 */
#include "print/page_output.h"

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <cmath>
#include <memory>

namespace print {

namespace {

// Cairo hands over the file in pieces, in order; closure is the string they are joined in.
cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// The surface keeps the address of `bytes` and may write to it until it is finished, so the string
// must outlive it.
Surface vector_surface(OutputFormat format, const Document& document, std::string& bytes) {
    const double width = document.size.width, height = document.size.height;
    switch (format) {
    case OutputFormat::pdf: {
        Surface surface(cairo_pdf_surface_create_for_stream(append_bytes, &bytes, width, height), cairo_surface_destroy);
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, document.title.c_str());
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "gridsmith print");
        return surface;
    }
    case OutputFormat::svg: {
        Surface surface(cairo_svg_surface_create_for_stream(append_bytes, &bytes, width, height), cairo_surface_destroy);
        cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PT);
        return surface;
    }
    case OutputFormat::eps: {
        Surface surface(cairo_ps_surface_create_for_stream(append_bytes, &bytes, width, height), cairo_surface_destroy);
        // Must come before anything is drawn on the surface.
        cairo_ps_surface_set_eps(surface.get(), 1);
        return surface;
    }
    case OutputFormat::png: break;
    }
    // PNG ends here with a null surface; write_document turns it aside before calling.
    return Surface(nullptr, cairo_surface_destroy);
}

// A cairo surface keeps its error, so one check after several calls still catches a failure in an
// earlier one.
bool sound(cairo_surface_t* surface, std::string& problem) {
    const cairo_status_t status = cairo_surface_status(surface);
    if (status == CAIRO_STATUS_SUCCESS) return true;
    problem = cairo_status_to_string(status);
    return false;
}

std::optional<std::string> write_png(const Document& document, std::string& problem) {
    const double scale = document.dots_per_inch / points_per_inch;
    // Rounded up so that a partial pixel at the edge is kept: at 200 dpi A4's 595.28 points make
    // 1653.5 pixels, so 1654.
    const int width = static_cast<int>(std::ceil(document.size.width * scale));
    const int height = static_cast<int>(std::ceil(document.size.height * scale));
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);
    if (!sound(surface.get(), problem)) return std::nullopt;
    cairo_t* cr = cairo_create(surface.get());
    // A new RGB24 image is black and has no transparency, so the paper's white has to be painted.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, scale, scale);
    document.draw(cr, 0);
    cairo_destroy(cr);
    std::string bytes;
    if (!sound(surface.get(), problem)) return std::nullopt;
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface.get(), append_bytes, &bytes);
    if (status != CAIRO_STATUS_SUCCESS) {
        problem = cairo_status_to_string(status);
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::optional<std::string> write_document(OutputFormat format, const Document& document, std::string& problem) {
    if (format == OutputFormat::png) return write_png(document, problem);
    std::string bytes;
    {
        // The inner block destroys the surface before `bytes` is returned.
        Surface surface = vector_surface(format, document, bytes);
        if (!sound(surface.get(), problem)) return std::nullopt;
        cairo_t* cr = cairo_create(surface.get());
        for (int page = 0; page < document.pages; ++page) {
            document.draw(cr, page);
            cairo_show_page(cr);
        }
        // Read before the context is destroyed, for errors in drawing are kept there.
        const cairo_status_t status = cairo_status(cr);
        cairo_destroy(cr);
        if (status != CAIRO_STATUS_SUCCESS) {
            problem = cairo_status_to_string(status);
            return std::nullopt;
        }
        // Finishing writes out what cairo still holds, such as the end of a PDF, so it must come
        // before the bytes are used, and it can fail in its own right.
        cairo_surface_finish(surface.get());
        if (!sound(surface.get(), problem)) return std::nullopt;
    }
    return bytes;
}

}  // namespace print
