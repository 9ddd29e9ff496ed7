/* Art preview: rasterises the game's SVG pictures with SDL2_image (the same nanosvg path the game
 * uses) and lays them out on contact sheets, so the artist can look at the result as PNG files.
 *
 * Not part of the CMake build. Build and run by hand:
 *   gcc -O2 -Wall -Wextra tools/art_preview/art_preview.c -o /tmp/art_preview \
 *       $(pkg-config --cflags --libs SDL2_image sdl2)
 *   /tmp/art_preview content/art /tmp/art_out
 *   /tmp/art_preview --row out.png scale name...            (pictures side by side; ART_DIR)
 *   /tmp/art_preview --crop in.png x y w h zoom out.png     (magnified cut-out of a PNG)
 *
 * Writes <name>.png (native size) and <name>@2x.png for every picture, a line of warnings for any
 * picture whose opaque pixels touch its border (a sign of clipped outlines), and contact sheets:
 * sheet_ground.png (tiles laid out isometrically, to judge seams), sheet_farm.png (a small farm
 * scene using the footprint placement rule from content/art/README.md) and sheet_ui.png.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const char *g_art_dir;

/* Loads art/<name>.svg at scale (1 = native size). Returns NULL and prints why on failure. */
static SDL_Surface *load_picture(const char *name, float scale)
{
    char path[1024];
    snprintf(path, sizeof path, "%s/%s.svg", g_art_dir, name);
    SDL_Surface *native = IMG_Load(path);
    if (!native) {
        fprintf(stderr, "cannot load %s: %s\n", path, IMG_GetError());
        return NULL;
    }
    if (scale == 1.0f)
        return native;
    int w = (int)(native->w * scale + 0.5f), h = (int)(native->h * scale + 0.5f);
    SDL_FreeSurface(native);
    SDL_RWops *rw = SDL_RWFromFile(path, "rb");
    SDL_Surface *sized = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : NULL;
    if (rw)
        SDL_RWclose(rw);
    if (!sized)
        fprintf(stderr, "cannot load %s at %dx%d: %s\n", path, w, h, IMG_GetError());
    return sized;
}

/* True when any pixel on the outer border row/column has alpha above a small threshold. */
static int touches_border(SDL_Surface *s, int *sides)
{
    SDL_Surface *c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    int hit = 0;
    *sides = 0;
    SDL_LockSurface(c);
    for (int y = 0; y < c->h; ++y) {
        Uint8 *row = (Uint8 *)c->pixels + y * c->pitch;
        for (int x = 0; x < c->w; ++x) {
            if (row[x * 4 + 3] < 40)
                continue;
            if (y == 0)
                *sides |= 1;
            if (y == c->h - 1)
                *sides |= 2;
            if (x == 0)
                *sides |= 4;
            if (x == c->w - 1)
                *sides |= 8;
        }
    }
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
    hit = *sides != 0;
    return hit;
}

static void render_all(const char *out_dir)
{
    DIR *d = opendir(g_art_dir);
    if (!d) {
        fprintf(stderr, "cannot open %s\n", g_art_dir);
        exit(1);
    }
    struct dirent *e;
    while ((e = readdir(d))) {
        size_t n = strlen(e->d_name);
        if (n < 5 || strcmp(e->d_name + n - 4, ".svg") != 0)
            continue;
        char name[256];
        snprintf(name, sizeof name, "%.*s", (int)(n - 4), e->d_name);
        for (int pass = 0; pass < 2; ++pass) {
            SDL_Surface *s = load_picture(name, pass ? 2.0f : 1.0f);
            if (!s)
                continue;
            char out[1024];
            snprintf(out, sizeof out, "%s/%s%s.png", out_dir, name, pass ? "@2x" : "");
            if (IMG_SavePNG(s, out) != 0)
                fprintf(stderr, "cannot save %s: %s\n", out, IMG_GetError());
            int sides;
            if (!pass) {
                printf("%-22s %4d x %-4d", name, s->w, s->h);
                if (touches_border(s, &sides))
                    printf("  touches border:%s%s%s%s", sides & 1 ? " top" : "", sides & 2 ? " bottom" : "",
                           sides & 4 ? " left" : "", sides & 8 ? " right" : "");
                printf("\n");
            }
            SDL_FreeSurface(s);
        }
    }
    closedir(d);
}

/* A sheet: a plain surface plus the screen position of the top vertex of cell (0,0). */
typedef struct {
    SDL_Surface *s;
    int ox, oy;
    float scale;
} Sheet;

static Sheet sheet_new(int w, int h, Uint8 r, Uint8 g, Uint8 b, int ox, int oy, float scale)
{
    Sheet sh = {SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), ox, oy, scale};
    SDL_FillRect(sh.s, NULL, SDL_MapRGBA(sh.s->format, r, g, b, 255));
    return sh;
}

/* Places a world picture whose footprint is n x n cells with its top cell at (x, z): the bottom
 * centre of the picture goes to the bottom vertex of the footprint diamond. */
static void place(Sheet *sh, const char *name, float x, float z, int n)
{
    SDL_Surface *p = load_picture(name, sh->scale);
    if (!p)
        return;
    float tx = sh->ox + (x - z) * 100 * sh->scale;
    float ty = sh->oy + (x + z) * 50 * sh->scale;
    SDL_Rect dst = {(int)(tx - p->w / 2.0f), (int)(ty + 100 * n * sh->scale - p->h), 0, 0};
    SDL_BlitSurface(p, NULL, sh->s, &dst);
    SDL_FreeSurface(p);
}

static void blit_at(Sheet *sh, const char *name, int x, int y, float scale)
{
    SDL_Surface *p = load_picture(name, scale);
    if (!p)
        return;
    SDL_Rect dst = {x, y, 0, 0};
    SDL_BlitSurface(p, NULL, sh->s, &dst);
    SDL_FreeSurface(p);
}

static void save_sheet(Sheet *sh, const char *out_dir, const char *file)
{
    char out[1024];
    snprintf(out, sizeof out, "%s/%s", out_dir, file);
    if (IMG_SavePNG(sh->s, out) != 0)
        fprintf(stderr, "cannot save %s: %s\n", out, IMG_GetError());
    SDL_FreeSurface(sh->s);
}

/* Ground kind for cell (x, z) of the ground sheet. */
static const char *ground_at(int x, int z)
{
    if (x >= 8 || z >= 8)
        return "tile_locked";
    if (z == 3)
        return "tile_path";
    if (x >= 5 && z >= 5)
        return "tile_water";
    if (x <= 2 && z <= 2)
        return "tile_soil";
    return ((x + z) & 1) ? "tile_grass_b" : "tile_grass";
}

static void ground_sheet(const char *out_dir)
{
    Sheet sh = sheet_new(2000, 1040, 40, 44, 52, 1000, 20, 1.0f);
    for (int x = 0; x < 10; ++x)
        for (int z = 0; z < 10; ++z)
            place(&sh, ground_at(x, z), x, z, 1);
    save_sheet(&sh, out_dir, "sheet_ground.png");
}

static void farm_sheet(const char *out_dir)
{
    /* Ground first, then objects back to front (by x + z of their footprint's far corner). */
    Sheet sh = sheet_new(2400, 1400, 40, 44, 52, 1200, 100, 1.0f);
    for (int x = 0; x < 12; ++x)
        for (int z = 0; z < 12; ++z) {
            const char *g = (x >= 10 || z >= 10) ? "tile_locked"
                            : (x == 5)           ? "tile_path"
                            : ((x + z) & 1)      ? "tile_grass_b"
                                                 : "tile_grass";
            place(&sh, g, x, z, 1);
        }
    struct {
        const char *name;
        float x, z;
        int n;
    } items[] = {
        {"house", 0, 0, 3},         {"tree_pine", 0, 4, 1},     {"tree_round", 4, 0, 1},
        {"warehouse", 0, 6, 3},     {"plot_soil", 3, 3, 1},     {"plot_soil_wet", 3, 4, 1},
        {"plot_soil", 4, 3, 1},     {"crop_sprout", 4, 3, 1},   {"plot_soil_wet", 4, 4, 1},
        {"crop_growing", 4, 4, 1},  {"plot_soil", 3, 5, 1},     {"crop_growing", 3, 5, 1},
        {"plot_soil", 4, 5, 1},     {"crop_sprout", 4, 5, 1},   {"mailbox", 4, 2, 1},
        {"fence_z", 2, 3, 1},       {"fence_z", 2, 4, 1},       {"fence_z", 2, 5, 1},
        {"fence_post", 2, 6, 1},    {"bush", 0, 3, 1},          {"rock_small", 1, 3, 1},
        {"flowers", 2, 2, 1},       {"pen_chicken", 6, 0, 2},   {"beehive", 8, 0, 1},
        {"factory_mill", 6, 3, 2},  {"fruit_tree", 9, 1, 1},    {"fruit_tree_young", 9, 2, 1},
        {"pen_generic", 6, 6, 2},   {"rock_big", 9, 4, 1},      {"factory_bakery", 3, 8, 2},
        {"pond", 6, 8, 2},          {"factory_generic", 8, 6, 2}, {"shop", 0, 9, 2},
        {"expand_sign", 10, 4, 1},  {"signpost", 5, 9, 1},      {"fence_x", 6, 5, 1},
        {"fence_x", 7, 5, 1},       {"tree_round", 9, 9, 1},    {"expand_sign", 6, 10, 1},
    };
    int count = (int)(sizeof items / sizeof items[0]);
    /* Stable insertion sort by the depth of the footprint's centre, so nearer things draw over
     * farther ones and an overlay listed after its plot stays on top of it. */
    for (int i = 1; i < count; ++i) {
        __typeof__(items[0]) t = items[i];
        float dt = t.x + t.z + t.n;
        int j = i - 1;
        while (j >= 0 && items[j].x + items[j].z + items[j].n > dt) {
            items[j + 1] = items[j];
            --j;
        }
        items[j + 1] = t;
    }
    for (int i = 0; i < count; ++i)
        place(&sh, items[i].name, items[i].x, items[i].z, items[i].n);
    save_sheet(&sh, out_dir, "sheet_farm.png");
}

static void ui_sheet(const char *out_dir)
{
    Sheet sh = sheet_new(1280, 720, 120, 190, 90, 0, 0, 1.0f);
    blit_at(&sh, "panel_frame", 320, 170, 1);
    blit_at(&sh, "panel_header", 440, 130, 1);
    blit_at(&sh, "button_close", 900, 150, 1);
    blit_at(&sh, "tab_active", 360, 240, 1);
    blit_at(&sh, "tab", 530, 240, 1);
    blit_at(&sh, "tab", 700, 240, 1);
    blit_at(&sh, "card", 360, 320, 1);
    blit_at(&sh, "card", 525, 320, 1);
    blit_at(&sh, "card", 690, 320, 1);
    blit_at(&sh, "badge_coin", 400, 420, 1);
    blit_at(&sh, "badge_diamond", 570, 420, 1);
    blit_at(&sh, "button", 420, 525, 1);
    blit_at(&sh, "button_pressed", 660, 525, 1);
    blit_at(&sh, "hud_pill", 20, 20, 1);
    blit_at(&sh, "badge_coin", 20, 20, 1);
    blit_at(&sh, "hud_pill", 260, 20, 1);
    blit_at(&sh, "badge_diamond", 260, 20, 1);
    blit_at(&sh, "star_level", 1180, 12, 1);
    blit_at(&sh, "progress_bg", 860, 34, 1);
    blit_at(&sh, "button_round", 20, 600, 1);
    blit_at(&sh, "button_round", 130, 600, 1);
    blit_at(&sh, "button_disabled", 1040, 620, 1);
    blit_at(&sh, "slider_track", 40, 200, 1);
    blit_at(&sh, "slider_knob", 180, 188, 1);
    blit_at(&sh, "checkbox_on", 40, 280, 1);
    blit_at(&sh, "checkbox_off", 120, 280, 1);
    blit_at(&sh, "hand_pointer", 540, 580, 1);
    blit_at(&sh, "progress_bg", 40, 380, 1);
    /* The fill is meant to be clipped to a fraction; show it at 60 %. */
    SDL_Surface *fill = load_picture("progress_fill", 1);
    if (fill) {
        SDL_Rect src = {0, 0, fill->w * 6 / 10, fill->h}, dst = {40, 380, 0, 0};
        SDL_BlitSurface(fill, &src, sh.s, &dst);
        SDL_FreeSurface(fill);
    }
    save_sheet(&sh, out_dir, "sheet_ui.png");
}

/* Cuts a w x h region at (x, y) out of a PNG and magnifies it by an integer factor, to inspect seams
 * and outlines pixel by pixel. */
static int crop_png(char **argv)
{
    SDL_Surface *in = IMG_Load(argv[2]);
    if (!in) {
        fprintf(stderr, "cannot load %s: %s\n", argv[2], IMG_GetError());
        return 1;
    }
    int x = atoi(argv[3]), y = atoi(argv[4]), w = atoi(argv[5]), h = atoi(argv[6]), k = atoi(argv[7]);
    SDL_Surface *out = SDL_CreateRGBSurfaceWithFormat(0, w * k, h * k, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect src = {x, y, w, h}, dst = {0, 0, w * k, h * k};
    SDL_SetSurfaceBlendMode(in, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(in, &src, out, &dst);
    int rc = IMG_SavePNG(out, argv[8]);
    SDL_FreeSurface(in);
    SDL_FreeSurface(out);
    return rc != 0;
}

/* Puts the named pictures side by side on one strip at the given scale, bottoms aligned, over a
 * light grass colour, so a handful of pictures can be compared in one look. */
static int row_png(int argc, char **argv)
{
    float scale = (float)atof(argv[3]);
    int w = 20, h = 0;
    for (int i = 4; i < argc; ++i) {
        SDL_Surface *p = load_picture(argv[i], scale);
        if (!p)
            continue;
        w += p->w + 20;
        if (p->h > h)
            h = p->h;
        SDL_FreeSurface(p);
    }
    Sheet sh = sheet_new(w, h + 40, 134, 201, 74, 0, 0, scale);
    int x = 20;
    for (int i = 4; i < argc; ++i) {
        SDL_Surface *p = load_picture(argv[i], scale);
        if (!p)
            continue;
        SDL_Rect dst = {x, 20 + h - p->h, 0, 0};
        SDL_BlitSurface(p, NULL, sh.s, &dst);
        x += p->w + 20;
        SDL_FreeSurface(p);
    }
    int rc = IMG_SavePNG(sh.s, argv[2]);
    SDL_FreeSurface(sh.s);
    return rc != 0;
}

int main(int argc, char **argv)
{
    if (argc >= 5 && strcmp(argv[1], "--row") == 0) {
        g_art_dir = getenv("ART_DIR") ? getenv("ART_DIR") : "content/art";
        return row_png(argc, argv);
    }
    if (argc == 9 && strcmp(argv[1], "--crop") == 0)
        return crop_png(argv);
    if (argc != 3) {
        fprintf(stderr, "usage: %s <art dir> <output dir>\n", argv[0]);
        return 2;
    }
    g_art_dir = argv[1];
    if (SDL_Init(0) != 0 || !(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG)) {
        fprintf(stderr, "SDL init failed: %s\n", SDL_GetError());
        return 1;
    }
    render_all(argv[2]);
    ground_sheet(argv[2]);
    farm_sheet(argv[2]);
    ui_sheet(argv[2]);
    IMG_Quit();
    SDL_Quit();
    return 0;
}
