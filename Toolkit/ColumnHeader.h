#pragma once
// A column of a list view in details view: its caption, width and the alignment of its cells.
#include <any>
#include <string>

#include "Toolkit/Object.h"

namespace Toolkit {

class ListView;
namespace Internal {
struct ListViewParts;
}

enum class HorizontalAlignment { Left = 0, Right = 1, Center = 2 };

class ColumnHeader : public Object {
public:
    ColumnHeader() = default;
    explicit ColumnHeader(std::string text, int width = 60, HorizontalAlignment align = HorizontalAlignment::Left)
        : m_text(std::move(text)), m_width(width), m_textAlign(align) {}
    ColumnHeader(const ColumnHeader&) = delete;
    ColumnHeader& operator=(const ColumnHeader&) = delete;

    const std::string& Text() const { return m_text; }
    void SetText(const std::string& text);
    // Pixels; negative widths are taken as 0.
    int Width() const { return m_width; }
    void SetWidth(int width);
    HorizontalAlignment TextAlign() const { return m_textAlign; }
    void SetTextAlign(HorizontalAlignment align);
    const std::string& Name() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    const std::any& Tag() const { return m_tag; }
    void SetTag(std::any tag) { m_tag = std::move(tag); }
    // Position in its list view's columns; -1 when in none.
    int Index() const { return m_index; }
    Toolkit::ListView* ListView() const { return m_listView; }

private:
    friend class ListView;
    friend struct Internal::ListViewParts;
    void Changed();

    std::string m_text;
    int m_width = 60;
    HorizontalAlignment m_textAlign = HorizontalAlignment::Left;
    std::string m_name;
    std::any m_tag;
    Toolkit::ListView* m_listView = nullptr;
    int m_index = -1;
};

}  // namespace Toolkit
