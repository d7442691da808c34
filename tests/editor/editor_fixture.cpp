#include "editor_fixture.h"

namespace murik::testing {

int differingPixels(const Image& a, const Image& b, const CRect& area) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) count += a.at(x, y) != b.at(x, y) ? 1 : 0;
    }
    return count;
}

Image renderedEditor(const std::string& fileListText, const std::string& folderText) {
    EditorOnScreen reference;
    reference.batch.fileListText = fileListText;
    reference.batch.folderText = folderText;
    reference.openAndSettle();
    return reference.shown();
}

}  // namespace murik::testing
