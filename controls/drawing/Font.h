#pragma once

// A font as a control holds it: what a canvas needs to create the system font, plus the text colour.

#include "controls/drawing/Color.h"

#include <string>

namespace tarnelo {

// How glyph edges are drawn: as the system is set, or always without (or with) smoothing.
enum class TFontQuality { fqDefault, fqNonAntialiased, fqAntialiased };

struct TFont {
    std::string Name = "Tahoma";
    // Negative: the character height in pixels; positive: the cell height; 0: the face's default.
    int Height = -11;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    int Charset = 1; // the system's default character set
    TColor Color = clWindowText;
    TFontQuality Quality = TFontQuality::fqDefault;
    // A system font (HFONT) that the control's parent gave it: drawn with as it is, every attribute kept, instead
    // of one made from the fields above. Not owned; the parent keeps it while its controls use it.
    void* Handle = nullptr;

    friend bool operator==(const TFont&, const TFont&) = default;
};

} // namespace tarnelo
