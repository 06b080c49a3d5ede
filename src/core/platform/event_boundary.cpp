/*
 * Swallows the exception types caught below without a trace; any other reaches the caller.
 */
#include "platform/event_boundary.h"

#include "platform/image_list.h"
#include "platform/vb_number.h"

void event_boundary::Handle(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const vb::Overflow&) {
    } catch (const ImageList::BadIndex&) {
    }
}
