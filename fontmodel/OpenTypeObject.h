#pragma once
// Root of the font and patch object model. Objects are made in two phases: the constructor
// sets defaults, then a read or load operation fills the object.

#include <cstdint>

namespace tovrel {

// The type codes the model's objects store in `kind`. Nothing branches on them; they tell a
// debugger and the tests what an object is.
inline constexpr int32_t kKindUnset = -1;
inline constexpr int32_t kKindOpenTypeManager = 0;
inline constexpr int32_t kKindOpenTypeHeader = 1;
inline constexpr int32_t kKindTable = 2;
inline constexpr int32_t kKindHeadTable = 19;
inline constexpr int32_t kKindNameTable = 23;
inline constexpr int32_t kKindMakeSabunData = 27;
inline constexpr int32_t kKindSabunTag = 28;
inline constexpr int32_t kKindOldTag = 29;
inline constexpr int32_t kKindNewTag = 30;
inline constexpr int32_t kKindHeadInfo = 32;
inline constexpr int32_t kKindNameTableContent = 70;
inline constexpr int32_t kKindNameRecord = 71;

class COpenTypeObject {
  public:
    COpenTypeObject() = default;
    virtual ~COpenTypeObject() = default;

    int32_t kind = kKindUnset;

  protected:
    // Copying is for value-like subclasses only; it is protected so that no object is ever
    // sliced through a base reference.
    COpenTypeObject(const COpenTypeObject&) = default;
    COpenTypeObject& operator=(const COpenTypeObject&) = default;
    COpenTypeObject(COpenTypeObject&&) = default;
    COpenTypeObject& operator=(COpenTypeObject&&) = default;
};

}  // namespace tovrel
