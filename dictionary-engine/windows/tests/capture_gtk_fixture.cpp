// A GTK 3 text window for the capture tests: a read-only text view holding
// the text of its first argument, its window at the place of the second and
// third ("x y"). It prints "ready" once the window is mapped.
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>

namespace {

gboolean report_ready(GtkWidget*, GdkEvent*, gpointer) {
    std::printf("ready\n");
    std::fflush(stdout);
    return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    if (argc < 4) return 2;
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "capture gtk fixture");
    gtk_window_set_default_size(GTK_WINDOW(window), 420, 200);
    gtk_window_move(GTK_WINDOW(window), std::atoi(argv[2]), std::atoi(argv[3]));
    GtkWidget* view = gtk_text_view_new();
    gtk_text_view_set_editable(GTK_TEXT_VIEW(view), FALSE);
    gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)), argv[1], -1);
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    g_signal_connect(window, "map-event", G_CALLBACK(report_ready), nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
