// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/bootuiscript.h"

#include "theme/splashlayout.h"

using namespace SplashLayout;

// Plymouth's script language decides scope by lookup: inside a function a name that no global holds yet becomes a
// local. Every sprite therefore lives in a global assigned at the top level, since Plymouth drops a sprite as soon
// as its last reference goes away, and the callbacks only change globals that already exist; they walk the heads
// with a local of their own, `each`, while the top level walks them with `head`. All other names carry a "ui_" or
// "progress_" prefix so that they cannot collide with the background and animation variables.
//
// Image.Text needs the label plugin and yields NULL without it. Handed NULL itself (a request without a prompt) it
// draws the word "#NULL", so a missing or empty text is never drawn. Sprite.SetImage ignores NULL and would keep
// showing the previous text, so a text sprite without a new picture is hidden instead.

QStringList headScriptLines()
{
    // Window.GetWidth(i) is NULL past the last head. The origins are read back rather than assumed, so that a
    // Plymouth that does not move a head still lays each one out where it shows.
    return {
        QStringLiteral("heads=0; head_left=0; while (Window.GetWidth(heads)) { Window.SetX(heads, head_left); "
                       "Window.SetY(heads, 0); head_left=head_left+Window.GetWidth(heads)+%1; heads=heads+1; }")
            .arg(headGap),
        QStringLiteral("hx=[]; hy=[]; hw=[]; hh=[]; head=0; while (head < heads) { hx[head]=Window.GetX(head); "
                       "hy[head]=Window.GetY(head); hw[head]=Window.GetWidth(head); hh[head]=Window.GetHeight(head); "
                       "head=head+1; }"),
    };
}

QStringList modeScriptLines()
{
    // "unknown" and any mode a later Plymouth adds are drawn as at boot.
    return {QStringLiteral("splash_mode=Plymouth.GetMode(); splash_updating=0; splash_boot_progress=1; "
                           "if (splash_mode == \"updates\" || splash_mode == \"system-upgrade\" || "
                           "splash_mode == \"firmware-upgrade\") splash_updating=1; "
                           "if (splash_updating || splash_mode == \"shutdown\" || splash_mode == \"reboot\") "
                           "splash_boot_progress=0;")};
}

QStringList promptScriptLines(bool besideAnimation, bool aboveProgressBar)
{
    // The box goes where SplashLayout's entryBoxTop puts it: at two thirds of the height unless that covers the
    // animation, then right below it, then right above it, over it only when neither leaves the box whole.
    const QString lowest = aboveProgressBar
                               ? QStringLiteral("Math.Int(hh[head]*5/6)-%1").arg(animationGap)
                               : QStringLiteral("hh[head]-%1-ui_label_h-%2").arg(messageBottom).arg(animationGap);
    const QString clearOfAnimation =
        QStringLiteral("if (ax[head]-%2 < ui_left+ui_entry_w[head] && ui_left < ax[head]+iw+%2 && "
                       "ay[head]-%2 < ui_top+ui_entry_h[head] && ui_top-%1-ui_label_h < ay[head]+ih+%2) { "
                       "ui_below=ay[head]+ih+%2+ui_label_h+%1; ui_above=ay[head]-%2-ui_entry_h[head]; "
                       "if (ui_below+ui_entry_h[head] <= %3) ui_top=ui_below; "
                       "else if (ui_above-%1-ui_label_h >= %2) ui_top=ui_above; }")
            .arg(QString::number(promptSpacing), QString::number(animationGap), lowest);

    QStringList lines{
        QStringLiteral("// Password prompts, questions and boot messages."),
        QStringLiteral("ui_entry_src=Image(\"entry.png\"); ui_bullet_img=Image(\"bullet.png\");"),
        // The prompt's line of text is measured, for the box to leave room for it; without the label plugin there
        // is no text and no room to leave.
        QStringLiteral("ui_label_h=0; ui_probe=Image.Text(\"Ag\", 1, 1, 1); if (ui_probe) "
                       "ui_label_h=ui_probe.GetHeight();"),
        QStringLiteral("ui_bullet_w=ui_bullet_img.GetWidth(); ui_bullet_h=ui_bullet_img.GetHeight(); "
                       "ui_bullet_gap=ui_bullet_w/2; ui_message_text=\"\";"),
        QStringLiteral("ui_entry=[]; ui_entry_x=[]; ui_entry_y=[]; ui_entry_w=[]; ui_entry_h=[]; ui_pad=[]; "
                       "ui_inner_w=[]; ui_bullet_max=[]; ui_bullets=[]; ui_prompt=[]; ui_answer=[]; ui_message=[];"),
        QStringLiteral("head=0; while (head < heads) {"),
        // A head narrower than the box (rare, but HiDPI halves what the script sees) gets a narrower box.
        QStringLiteral("ui_box_img=ui_entry_src; if (ui_box_img.GetWidth() > hw[head]-%1) "
                       "ui_box_img=ui_box_img.Scale(hw[head]-%1, ui_box_img.GetHeight());")
            .arg(2 * boxInset),
        QStringLiteral("ui_entry_w[head]=ui_box_img.GetWidth(); ui_entry_h[head]=ui_box_img.GetHeight(); "
                       "ui_left=Math.Int(hw[head]/2-ui_entry_w[head]/2); "
                       "ui_top=Math.Int(hh[head]*2/3-ui_entry_h[head]/2);"),
    };
    if (besideAnimation)
        lines << clearOfAnimation;
    lines << QStringLiteral("ui_entry_x[head]=hx[head]+ui_left; ui_entry_y[head]=hy[head]+ui_top; "
                            "ui_entry[head]=Sprite(ui_box_img); "
                            "ui_entry[head].SetPosition(ui_entry_x[head], ui_entry_y[head], 100); "
                            "ui_entry[head].SetOpacity(0);")
          << QStringLiteral("ui_prompt[head]=Sprite(); ui_prompt[head].SetZ(101); ui_prompt[head].SetOpacity(0); "
                            "ui_answer[head]=Sprite(); ui_answer[head].SetZ(101); ui_answer[head].SetOpacity(0); "
                            "ui_message[head]=Sprite(); ui_message[head].SetZ(101); ui_message[head].SetOpacity(0);")
          // The bullets that fit inside the box are made once; more typed characters than that show no more
          // bullets rather than spilling out of the box.
          << QStringLiteral(
                 "ui_pad[head]=Math.Int(ui_entry_h[head]/3); ui_inner_w[head]=ui_entry_w[head]-2*ui_pad[head]; "
                 "ui_bullet_max[head]=Math.Int((ui_inner_w[head]+ui_bullet_gap)/(ui_bullet_w+ui_bullet_gap));")
          << QStringLiteral(
                 "ui_bullets[head]=[]; ui_k=0; while (ui_k < ui_bullet_max[head]) { "
                 "ui_bullets[head][ui_k]=Sprite(ui_bullet_img); "
                 "ui_bullets[head][ui_k].SetPosition(ui_entry_x[head]+ui_pad[head]+ui_k*(ui_bullet_w+ui_bullet_gap), "
                 "ui_entry_y[head]+Math.Int((ui_entry_h[head]-ui_bullet_h)/2), 102); "
                 "ui_bullets[head][ui_k].SetOpacity(0); ui_k=ui_k+1; }")
          << QStringLiteral("head=head+1; }")
          << QStringLiteral("fun ui_show_bullets_(n) { each=0; while (each < heads) { ui_j=0; "
                            "while (ui_j < ui_bullet_max[each]) { if (ui_j < n) ui_bullets[each][ui_j].SetOpacity(1); "
                            "else ui_bullets[each][ui_j].SetOpacity(0); ui_j=ui_j+1; } each=each+1; } }")
          << QStringLiteral("fun ui_show_prompt_(text) { ui_img=NULL; if (text) ui_img=Image.Text(text, 1, 1, 1); "
                            "each=0; while (each < heads) { ui_entry[each].SetOpacity(1); if (ui_img) { "
                            "ui_prompt[each].SetImage(ui_img); "
                            "ui_prompt[each].SetPosition(hx[each]+Math.Int(hw[each]/2-ui_img.GetWidth()/2), "
                            "ui_entry_y[each]-ui_img.GetHeight()-%1, 101); ui_prompt[each].SetOpacity(1); } "
                            "else ui_prompt[each].SetOpacity(0); each=each+1; } }")
                 .arg(promptSpacing)
          << QStringLiteral("fun ui_password_(prompt, bullets) { ui_show_prompt_(prompt); each=0; "
                            "while (each < heads) { ui_answer[each].SetOpacity(0); each=each+1; } "
                            "ui_show_bullets_(bullets); }")
          // A long answer shows its end, as a text field scrolls, so the text stays inside the box.
          << QStringLiteral("fun ui_question_(prompt, entry) { ui_show_prompt_(prompt); ui_show_bullets_(0); "
                            "ui_img=NULL; if (entry) ui_img=Image.Text(entry, 1, 1, 1); each=0; "
                            "while (each < heads) { if (ui_img) { ui_shown=ui_img; "
                            "if (ui_img.GetWidth() > ui_inner_w[each]) ui_shown=ui_img.Crop(ui_img.GetWidth()-"
                            "ui_inner_w[each], 0, ui_inner_w[each], ui_img.GetHeight()); "
                            "ui_answer[each].SetImage(ui_shown); ui_answer[each].SetPosition(ui_entry_x[each]+"
                            "ui_pad[each], ui_entry_y[each]+Math.Int((ui_entry_h[each]-ui_shown.GetHeight())/2), 101); "
                            "ui_answer[each].SetOpacity(1); } else ui_answer[each].SetOpacity(0); each=each+1; } }")
          << QStringLiteral("fun ui_normal_() { each=0; while (each < heads) { ui_entry[each].SetOpacity(0); "
                            "ui_prompt[each].SetOpacity(0); ui_answer[each].SetOpacity(0); each=each+1; } "
                            "ui_show_bullets_(0); }")
          << QStringLiteral("fun ui_show_message_(text) { ui_img=NULL; if (text) ui_img=Image.Text(text, 1, 1, 1); "
                            "if (ui_img) { each=0; while (each < heads) { ui_message[each].SetImage(ui_img); "
                            "ui_message[each].SetPosition(hx[each]+Math.Int(hw[each]/2-ui_img.GetWidth()/2), "
                            "hy[each]+hh[each]-ui_img.GetHeight()-%1, 101); ui_message[each].SetOpacity(1); "
                            "each=each+1; } ui_message_text=text; } }")
                 .arg(messageBottom)
          // Hiding an older message must not take away the one on screen.
          << QStringLiteral("fun ui_hide_message_(text) { if (text == ui_message_text) { each=0; "
                            "while (each < heads) { ui_message[each].SetOpacity(0); each=each+1; } "
                            "ui_message_text=\"\"; } }")
          << QStringLiteral("Plymouth.SetDisplayPasswordFunction(ui_password_);")
          << QStringLiteral("Plymouth.SetDisplayQuestionFunction(ui_question_);")
          << QStringLiteral("Plymouth.SetDisplayNormalFunction(ui_normal_);")
          << QStringLiteral("Plymouth.SetDisplayMessageFunction(ui_show_message_);")
          << QStringLiteral("Plymouth.SetHideMessageFunction(ui_hide_message_);");
    return lines;
}

QStringList progressBarScriptLines()
{
    return {
        QStringLiteral("progress_box_img=Image(\"progress_box.png\"); progress_bar_img=Image(\"progress_bar.png\");"),
        QStringLiteral("progress_inset=Math.Int((progress_box_img.GetHeight()-progress_bar_img.GetHeight())/2); "
                       "progress_x=[]; progress_y=[]; progress_w=[]; progress_box=[]; progress_bar=[]; "
                       "progress_shown=[];"),
        // Shutting down or restarting there is no progress to show, as in Plymouth's own themes.
        QStringLiteral("head=0; while (head < heads) { progress_x[head]=hx[head]+Math.Int(hw[head]/6); "
                       "progress_y[head]=hy[head]+Math.Int(hh[head]*5/6); progress_w[head]=Math.Int(hw[head]*2/3); "
                       "progress_box[head]=Sprite(progress_box_img.Scale(progress_w[head], "
                       "progress_box_img.GetHeight())); progress_box[head].SetPosition(progress_x[head], "
                       "progress_y[head], 10); progress_bar[head]=Sprite(); "
                       "progress_bar[head].SetPosition(progress_x[head]+progress_inset, "
                       "progress_y[head]+progress_inset, 11); progress_shown[head]=0; "
                       "if (!splash_boot_progress && !splash_updating) progress_box[head].SetOpacity(0); "
                       "head=head+1; }"),
        // Scaling on every call (about 30 a second) would be wasted work: only a longer bar needs a new image.
        QStringLiteral("fun progress_set_(progress) { each=0; while (each < heads) { "
                       "progress_len=Math.Int((progress_w[each]-2*progress_inset)*Math.Clamp(progress, 0, 1)); "
                       "if (progress_len > progress_shown[each]) { progress_bar[each].SetImage(progress_bar_img.Scale("
                       "progress_len, progress_bar_img.GetHeight())); progress_shown[each]=progress_len; } "
                       "each=each+1; } }"),
        QStringLiteral("fun _progress_(duration, progress) { if (splash_boot_progress) progress_set_(progress); }"),
        QStringLiteral("Plymouth.SetBootProgressFunction(_progress_);"),
    };
}

QStringList systemUpdateScriptLines(bool progressBar, bool messagesShown)
{
    // The text stands above where the bar goes, whether or not there is one, and says what Plymouth's own themes
    // say in each mode, with the percentage that `plymouth system-update --progress=N` last sent. Its sprites are
    // made in those modes only, so that a boot holds nothing it does not draw.
    QStringList lines{
        QStringLiteral("// Offline updates and upgrades."),
        QStringLiteral("update_title=\"%1\"; if (splash_mode == \"system-upgrade\") update_title=\"%2\"; "
                       "if (splash_mode == \"firmware-upgrade\") update_title=\"%3\"; update_text=[]; "
                       "head=0; while (splash_updating && head < heads) { update_text[head]=Sprite(); "
                       "update_text[head].SetZ(101); head=head+1; }")
            .arg(QLatin1String(updatesTitle), QLatin1String(systemUpgradeTitle), QLatin1String(firmwareUpgradeTitle)),
        QStringLiteral("fun update_show_(text) { update_img=Image.Text(text, 1, 1, 1); if (update_img) { each=0; "
                       "while (each < heads) { update_text[each].SetImage(update_img); "
                       "update_text[each].SetPosition(hx[each]+Math.Int(hw[each]/2-update_img.GetWidth()/2), "
                       "hy[each]+Math.Int(hh[each]*5/6)-%1-update_img.GetHeight(), 101); each=each+1; } } }")
            .arg(promptSpacing),
        QStringLiteral("fun _update_(percent) { update_percent=Math.Int(Math.Clamp(percent, 0, 100)); "
                       "update_show_(update_title + \" \" + update_percent + \"%\");%1 }")
            .arg(progressBar ? QStringLiteral(" progress_set_(update_percent/100);") : QString()),
        QStringLiteral("if (splash_updating) { update_show_(update_title); "
                       "Plymouth.SetSystemUpdateFunction(_update_); }"),
    };
    if (messagesShown)
        return lines;
    // Without the prompts' lines nothing else draws the messages, which an update shows as it goes.
    lines << QStringLiteral("update_message=[]; head=0; while (splash_updating && head < heads) { "
                            "update_message[head]=Sprite(); "
                            "update_message[head].SetZ(101); head=head+1; } update_message_text=\"\";")
          << QStringLiteral(
                 "fun update_message_(text) { update_img=NULL; if (text) update_img=Image.Text(text, 1, 1, 1); "
                 "if (update_img) { each=0; while (each < heads) { update_message[each].SetImage(update_img); "
                 "update_message[each].SetPosition(hx[each]+Math.Int(hw[each]/2-update_img.GetWidth()/2), "
                 "hy[each]+hh[each]-update_img.GetHeight()-%1, 101); "
                 "update_message[each].SetOpacity(1); each=each+1; } update_message_text=text; } }")
                 .arg(messageBottom)
          << QStringLiteral("fun update_hide_message_(text) { if (text == update_message_text) { each=0; "
                            "while (each < heads) { update_message[each].SetOpacity(0); each=each+1; } "
                            "update_message_text=\"\"; } }")
          << QStringLiteral("if (splash_updating) { Plymouth.SetDisplayMessageFunction(update_message_); "
                            "Plymouth.SetHideMessageFunction(update_hide_message_); }");
    return lines;
}
