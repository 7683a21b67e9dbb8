/*
 * Prints a record using the field table found for its runtime type, or an empty table when there
 * is none.
 */
#include "game/data/store/ServerData.h"

#include "game/data/store/RecordBinding.h"

#include <typeinfo>

std::string OutputAll::ToString() const {
    std::type_index type(typeid(*this));
    const std::string name = recordbind::TypeNameOf(typeid(*this));
    // Field offsets count from the start of the complete object, which is the address dynamic_cast
    // to void yields.
    if (const recordbind::Layout* layout = recordbind::FindLayout(type))
        return recordbind::RecordToString(dynamic_cast<const void*>(this), *layout, name);
    static const recordbind::Layout empty;
    return recordbind::RecordToString(dynamic_cast<const void*>(this), empty, name);
}
