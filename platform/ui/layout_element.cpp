#include "platform/ui/layout_element.h"
