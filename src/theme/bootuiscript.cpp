// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/bootuiscript.h"

// Plymouth's script language decides scope by lookup: inside a function a name that no global holds yet becomes a
// local. Every sprite therefore lives in a global assigned at the top level, since Plymouth drops a sprite as soon
// as its last reference goes away, and the callbacks only change globals that already exist. All names carry a
// "ui_" or "progress_" prefix so that they cannot collide with the background and animation variables.
//
// Image.Text needs the label plugin and yields NULL without it. Handed NULL itself (a request without a prompt) it
// draws the word "#NULL", so a missing or empty text is never drawn. Sprite.SetImage ignores NULL and would keep
// showing the previous text, so a text sprite without a new picture is hidden instead.
QStringList promptScriptLines()
{
    return {
        QStringLiteral("// Password prompts, questions and boot messages."),
        QStringLiteral("ui_sw=Window.GetWidth(); ui_sh=Window.GetHeight(); ui_cx=ui_sw/2;"),
        QStringLiteral("ui_entry_img=Image(\"entry.png\"); ui_bullet_img=Image(\"bullet.png\");"),
        // A screen narrower than the box (rare, but HiDPI halves what the script sees) gets a narrower box.
        QStringLiteral("if (ui_entry_img.GetWidth() > ui_sw-16) "
                       "ui_entry_img=ui_entry_img.Scale(ui_sw-16, ui_entry_img.GetHeight());"),
        QStringLiteral("ui_entry_w=ui_entry_img.GetWidth(); ui_entry_h=ui_entry_img.GetHeight();"),
        QStringLiteral("ui_entry_x=Math.Int(ui_cx-ui_entry_w/2); ui_entry_y=Math.Int(ui_sh*2/3-ui_entry_h/2);"),
        QStringLiteral("ui_entry=Sprite(ui_entry_img); ui_entry.SetPosition(ui_entry_x, ui_entry_y, 100); "
                       "ui_entry.SetOpacity(0);"),
        QStringLiteral("ui_prompt=Sprite(); ui_prompt.SetZ(101); ui_prompt.SetOpacity(0);"),
        QStringLiteral("ui_answer=Sprite(); ui_answer.SetZ(101); ui_answer.SetOpacity(0);"),
        QStringLiteral("ui_message=Sprite(); ui_message.SetZ(101); ui_message.SetOpacity(0); ui_message_text=\"\";"),
        // The bullets that fit inside the box are made once; more typed characters than that show no more bullets
        // rather than spilling out of the box.
        QStringLiteral("ui_bullet_w=ui_bullet_img.GetWidth(); ui_bullet_h=ui_bullet_img.GetHeight(); "
                       "ui_bullet_gap=ui_bullet_w/2; ui_pad=Math.Int(ui_entry_h/3);"),
        QStringLiteral("ui_inner_w=ui_entry_w-2*ui_pad; "
                       "ui_bullet_max=Math.Int((ui_inner_w+ui_bullet_gap)/(ui_bullet_w+ui_bullet_gap));"),
        QStringLiteral("ui_bullets=[]; ui_k=0; while (ui_k < ui_bullet_max) { ui_bullets[ui_k]=Sprite(ui_bullet_img); "
                       "ui_bullets[ui_k].SetPosition(ui_entry_x+ui_pad+ui_k*(ui_bullet_w+ui_bullet_gap), "
                       "ui_entry_y+Math.Int((ui_entry_h-ui_bullet_h)/2), 102); ui_bullets[ui_k].SetOpacity(0); "
                       "ui_k=ui_k+1; }"),
        QStringLiteral("fun ui_show_bullets_(n) { ui_j=0; while (ui_j < ui_bullet_max) { if (ui_j < n) "
                       "ui_bullets[ui_j].SetOpacity(1); else ui_bullets[ui_j].SetOpacity(0); ui_j=ui_j+1; } }"),
        QStringLiteral(
            "fun ui_show_prompt_(text) { ui_entry.SetOpacity(1); ui_img=NULL; if (text) "
            "ui_img=Image.Text(text, 1, 1, 1); if (ui_img) { ui_prompt.SetImage(ui_img); "
            "ui_prompt.SetPosition(Math.Int(ui_cx-ui_img.GetWidth()/2), ui_entry_y-ui_img.GetHeight()-10, 101); "
            "ui_prompt.SetOpacity(1); } else ui_prompt.SetOpacity(0); }"),
        QStringLiteral("fun ui_password_(prompt, bullets) { ui_show_prompt_(prompt); ui_answer.SetOpacity(0); "
                       "ui_show_bullets_(bullets); }"),
        // A long answer shows its end, as a text field scrolls, so the text stays inside the box.
        QStringLiteral(
            "fun ui_question_(prompt, entry) { ui_show_prompt_(prompt); ui_show_bullets_(0); ui_img=NULL; "
            "if (entry) ui_img=Image.Text(entry, 1, 1, 1); if (ui_img) { if (ui_img.GetWidth() > ui_inner_w) "
            "ui_img=ui_img.Crop(ui_img.GetWidth()-ui_inner_w, 0, ui_inner_w, ui_img.GetHeight()); "
            "ui_answer.SetImage(ui_img); ui_answer.SetPosition(ui_entry_x+ui_pad, "
            "ui_entry_y+Math.Int((ui_entry_h-ui_img.GetHeight())/2), 101); ui_answer.SetOpacity(1); } "
            "else ui_answer.SetOpacity(0); }"),
        QStringLiteral("fun ui_normal_() { ui_entry.SetOpacity(0); ui_prompt.SetOpacity(0); ui_answer.SetOpacity(0); "
                       "ui_show_bullets_(0); }"),
        QStringLiteral(
            "fun ui_show_message_(text) { ui_img=NULL; if (text) ui_img=Image.Text(text, 1, 1, 1); "
            "if (ui_img) { ui_message.SetImage(ui_img); ui_message.SetPosition(Math.Int(ui_cx-ui_img.GetWidth()/2), "
            "ui_sh-ui_img.GetHeight()-24, 101); ui_message.SetOpacity(1); ui_message_text=text; } }"),
        // Hiding an older message must not take away the one on screen.
        QStringLiteral("fun ui_hide_message_(text) { if (text == ui_message_text) { ui_message.SetOpacity(0); "
                       "ui_message_text=\"\"; } }"),
        QStringLiteral("Plymouth.SetDisplayPasswordFunction(ui_password_);"),
        QStringLiteral("Plymouth.SetDisplayQuestionFunction(ui_question_);"),
        QStringLiteral("Plymouth.SetDisplayNormalFunction(ui_normal_);"),
        QStringLiteral("Plymouth.SetDisplayMessageFunction(ui_show_message_);"),
        QStringLiteral("Plymouth.SetHideMessageFunction(ui_hide_message_);"),
    };
}

QStringList progressBarScriptLines()
{
    return {
        QStringLiteral("progress_x=Math.Int(Window.GetWidth()/6); progress_y=Math.Int(Window.GetHeight()*5/6); "
                       "progress_w=Math.Int(Window.GetWidth()*2/3);"),
        QStringLiteral("progress_box_img=Image(\"progress_box.png\"); progress_bar_img=Image(\"progress_bar.png\");"),
        QStringLiteral("progress_box=Sprite(progress_box_img.Scale(progress_w, progress_box_img.GetHeight())); "
                       "progress_box.SetPosition(progress_x, progress_y, 10);"),
        QStringLiteral("progress_inset=Math.Int((progress_box_img.GetHeight()-progress_bar_img.GetHeight())/2); "
                       "progress_bar=Sprite(); "
                       "progress_bar.SetPosition(progress_x+progress_inset, progress_y+progress_inset, 11); "
                       "progress_shown=0;"),
        // Scaling on every call (about 30 a second) would be wasted work: only a longer bar needs a new image.
        QStringLiteral(
            "fun _progress_(duration, progress) { "
            "progress_len=Math.Int((progress_w-2*progress_inset)*Math.Clamp(progress, 0, 1)); "
            "if (progress_len > progress_shown) { progress_bar.SetImage(progress_bar_img.Scale(progress_len, "
            "progress_bar_img.GetHeight())); progress_shown=progress_len; } }"),
        QStringLiteral("Plymouth.SetBootProgressFunction(_progress_);"),
    };
}
