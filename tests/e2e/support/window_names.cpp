// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "e2e/support/window_names.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace {

// WM_NAME of type STRING is Latin-1.
std::string utf8FromLatin1(const unsigned char* text, std::size_t length) {
    std::string utf8;
    for (std::size_t i = 0; i < length; ++i) {
        // ASCII is the same single byte in UTF-8.
        if (text[i] < 0x80) {
            utf8 += static_cast<char>(text[i]);
        } else {
            // The top two bits go into the lead byte and the low six into the next: 0xE9 becomes
            // 0xC3 0xA9.
            utf8 += static_cast<char>(0xC0 | (text[i] >> 6));
            utf8 += static_cast<char>(0x80 | (text[i] & 0x3F));
        }
    }
    return utf8;
}

std::string fromTextList(Display* display, XTextProperty& property) {
    char** list = nullptr;
    int count = 0;
    std::string text;
    // Errors are negative, while a positive result counts characters that could not be converted;
    // such a text is still taken. Only the first string of the list is used.
    if (Xutf8TextPropertyToTextList(display, &property, &list, &count) >= Success && count > 0) {
        text = list[0];
    }
    if (list != nullptr) {
        XFreeStringList(list);
    }
    return text;
}

}  // namespace

std::string netWmNameOf(Display* display, Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string text;
    // The length is in units of 32 bits, so 4096 reads up to 16 KiB. A property of another type
    // comes back with no items, which leaves the text empty.
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 4096,
                           False, XInternAtom(display, "UTF8_STRING", False), &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr) {
        text.assign(reinterpret_cast<const char*>(data), count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return text;
}

std::string wmNameOf(Display* display, Window window) {
    XTextProperty property{};
    if (!XGetWMName(display, window, &property) || property.value == nullptr) {
        return "";
    }
    std::string text;
    // The property's type decides how its bytes are read; encodings other than these two are left
    // to Xlib to convert.
    if (property.encoding == XA_STRING) {
        text = utf8FromLatin1(property.value, property.nitems);
    } else if (property.encoding == XInternAtom(display, "UTF8_STRING", False)) {
        text.assign(reinterpret_cast<const char*>(property.value), property.nitems);
    } else {
        text = fromTextList(display, property);
    }
    // Xlib allocated the value, and each branch above has copied what it needs.
    XFree(property.value);
    return text;
}
