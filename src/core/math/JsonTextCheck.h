#pragma once
#include <string>

namespace Norq {

// What a designer's JSON text must satisfy before it is built into a tree: a bounded nesting depth
// (a deep text would otherwise exhaust the stack in the recursive code that walks the tree) and no
// key given twice in one object (the tree keeps only the last, so the first is silently lost).
// Syntax faults are left to the real parse, which names them better.
class JsonTextCheck {
public:
    // Machine files nest five levels; this leaves room for any sane extension.
    static constexpr int kMaxDepth = 32;

    // Empty when the text passes, else "KEY.PATH: what is wrong".
    static std::string Check(const std::string& text, int maxDepth = kMaxDepth);
};

}  // namespace Norq
