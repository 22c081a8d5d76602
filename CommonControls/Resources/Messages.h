#pragma once
// The library's own user-visible and error texts, kept in one place.
namespace CommonControls::Messages {

inline constexpr const char* ValueBelowOne = "1未満は設定できない。";
inline constexpr const char* ValueAtLeastOne = "1以上を設定してください。";
inline constexpr const char* ObsoleteGetSource = "CreateTableGroupList()を利用するように変更する必要あり。";
inline constexpr const char* ObsoleteSetSource = "AttachTableGroupList()をを利用するように変更する必要あり。";
inline constexpr const char* ObsoleteCreateItem = "MediaObjectBase引数付の方を利用するように変更する必要あり。";

}  // namespace CommonControls::Messages
