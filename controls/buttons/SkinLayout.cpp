#include "controls/buttons/SkinLayout.h"

namespace tarnelo {

std::optional<TZelBtnState> SkinBitmapFor(TZelBtnState state, const std::array<bool, 5>& empty) {
    const auto index = static_cast<std::size_t>(state);
    if (index >= empty.size()) {
        return std::nullopt;
    }
    return empty[index] ? TZelBtnState::zbsNormal : state;
}

std::array<SkinPiece, 9> NinePieces(int width, int height, int bitmapWidth, int bitmapHeight, int fixedWidth,
                                    int fixedHeight) {
    const int fw = fixedWidth;
    const int fh = fixedHeight;
    // Destination and source columns (left, middle, right) and rows (top, middle, bottom): start and extent.
    const int destX[3] = {0, fw, width - fw};
    const int destW[3] = {fw, width - 2 * fw, fw};
    const int destY[3] = {0, fh, height - fh};
    const int destH[3] = {fh, height - 2 * fh, fh};
    const int srcX[3] = {0, fw, bitmapWidth - fw};
    const int srcW[3] = {fw, bitmapWidth - 2 * fw, fw};
    const int srcY[3] = {0, fh, bitmapHeight - fh};
    const int srcH[3] = {fh, bitmapHeight - 2 * fh, fh};

    // (column, row) of each piece in the order it is drawn.
    constexpr int order[9][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}, {1, 1}};
    std::array<SkinPiece, 9> pieces;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const int c = order[i][0];
        const int r = order[i][1];
        pieces[i].Dest = {destX[c], destY[r], destW[c], destH[r]};
        pieces[i].Source = {srcX[c], srcY[r], srcW[c], srcH[r]};
        pieces[i].Corner = c != 1 && r != 1;
    }
    return pieces;
}

} // namespace tarnelo
