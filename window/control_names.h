#pragma once

// The controls keep the layout's own object names. Tests, the accessibility
// descriptions and outside tools find the controls by these; the C++ names in
// the window read as what each control does.
namespace velmar::control_name {

inline constexpr char window[] = "Form1";
inline constexpr char title_label[] = "Label1";
inline constexpr char size_label[] = "label_table_width";
inline constexpr char speed_label[] = "label_animation_speed";
inline constexpr char source_label[] = "label_source_text";
inline constexpr char key_label[] = "Label_key_text";
inline constexpr char cryptogram_label[] = "Label_kriptogramma_text";
inline constexpr char author_image[] = "Image_author_copyright";
inline constexpr char version_image[] = "Image_program_version";
inline constexpr char board[] = "table_block";
inline constexpr char size_slider[] = "settings_table_width";
inline constexpr char speed_slider[] = "settings_animation_speed";
inline constexpr char source_field[] = "edit_source_text";
inline constexpr char encrypt_button[] = "Button1";
inline constexpr char decrypt_button[] = "Button2";
inline constexpr char cryptogram_field[] = "edit_kriptogramma_text";
inline constexpr char key_field[] = "edit_key_text";

}  // namespace velmar::control_name
