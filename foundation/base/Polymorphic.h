// Root of the model's interfaces, property tags and value controllers, which
// are deleted through base pointers.
#pragma once

namespace zolib {

class polymorphic
{
public:
    virtual ~polymorphic() = default;
};

} // namespace zolib
