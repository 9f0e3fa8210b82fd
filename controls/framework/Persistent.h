#pragma once

// The base of the library's settings objects that can copy one another. Assigning from a source that cannot
// supply the target refuses with an EConvertError and changes nothing.

#include "controls/framework/ClassKind.h"
#include "text/Failure.h"

#include <string>

namespace tarnelo {

class EConvertError : public Failure {
public:
    using Failure::Failure;
};

class TPersistent {
public:
    // Copies what the source can supply; a target that knows its sources overrides this. The base hands the
    // source the chance to copy itself into this object, which by default it refuses.
    virtual void Assign(const TPersistent* source);

    virtual std::string ClassName() const { return "TPersistent"; }

    // Whether this object is of the class of `kind` or derives from it (ClassKind.h); the base is of none.
    virtual bool IsKindOf(const TClassKind& kind) const noexcept {
        (void)kind;
        return false;
    }

protected:
    TPersistent() = default;
    TPersistent(const TPersistent&) = default;
    TPersistent& operator=(const TPersistent&) = default;

    virtual void AssignTo(TPersistent& target) const;
    // "Cannot assign a <source> to a <this>", with "nil" for no source.
    [[noreturn]] void AssignError(const TPersistent* source) const;

protected:
    // Objects are destroyed as what they are, never through this: no virtual destructor, nor its two entries in
    // every derived class's table.
    ~TPersistent() = default;
};

} // namespace tarnelo
