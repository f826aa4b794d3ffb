/* gumbo compiled as one unit, with the parse in pieces beside its own parse (ChunkParse.h). One unit
 * lets the tokenizer's small helpers inline across its files, and lets the pieces reach the parser's
 * state. */

#include "attribute.c"
#include "char_ref.c"
#include "error.c"
#include "parser.c"
#include "string_buffer.c"
#include "string_piece.c"
#include "tag.c"
#include "tokenizer.c"
#include "utf8.c"
#include "util.c"
#include "vector.c"

#include "ChunkParse.h"

#include <limits.h>

struct GumboChunk
{
    GumboParser parser;
    const char* stop;
    bool last;
    bool clean; /* reached stop before a token, with nothing pending */
    /* The elements a later piece stands for, which the join replaces by the page's own. */
    GumboNode* document;
    GumboNode* head;
    GumboNode** open;
    size_t depth;
};

/* An element's end is recorded when the parser pops it; a stand-in that still has this line was not. */
static const unsigned kNotPopped = UINT_MAX;

static GumboNode* stand_in(GumboParser* parser, GumboTag tag)
{
    GumboNode* node = create_element(parser, tag);
    node->v.element.end_pos.line = kNotPopped;
    return node;
}

/* The state before the start tag at start.start, as the piece assumes it. */
static void assume_start(GumboChunk* chunk, const GumboChunkStart* start)
{
    GumboParser* parser = &chunk->parser;
    GumboParserState* state = parser->_parser_state;
    chunk->document = parser->_output->document;
    chunk->head = stand_in(parser, GUMBO_TAG_HEAD);
    chunk->depth = start->depth;
    chunk->open = gumbo_parser_allocate(parser, sizeof(GumboNode*) * (start->depth ? start->depth : 1));
    for (size_t i = 0; i < start->depth; ++i)
    {
        chunk->open[i] = stand_in(parser, start->open[i]);
        gumbo_vector_add(parser, chunk->open[i], &state->_open_elements);
    }
    parser->_output->root = start->depth ? chunk->open[0] : NULL;
    state->_head_element = chunk->head;
    state->_insertion_mode = GUMBO_INSERTION_MODE_IN_BODY;
    state->_frameset_ok = false;

    Utf8Iterator* input = &parser->_tokenizer_state->_input;
    input->_pos.line = start->line;
    input->_pos.column = 1;
    input->_pos.offset = (unsigned) start->start;
    parser->_tokenizer_state->_token_start_pos = input->_pos;
}

static bool tokenizer_is_between_tokens(const GumboTokenizerState* tokenizer)
{
    return tokenizer->_state == GUMBO_LEX_DATA && tokenizer->_buffered_emit_char == kGumboNoChar &&
           !tokenizer->_temporary_buffer_emit && !tokenizer->_is_in_cdata;
}

/* gumbo_parse_with_options's loop, which a piece other than the last leaves before the first token at
 * its stop. */
static void run(GumboChunk* chunk)
{
    GumboParser* parser = &chunk->parser;
    GumboParserState* state = parser->_parser_state;
    GumboTokenizerState* tokenizer = parser->_tokenizer_state;
    GumboToken token;
    do
    {
        if (state->_reprocess_current_token)
            state->_reprocess_current_token = false;
        else
        {
            const char* next = utf8iterator_get_char_pointer(&tokenizer->_input);
            if (!chunk->last && next >= chunk->stop)
            {
                chunk->clean = next == chunk->stop && tokenizer_is_between_tokens(tokenizer);
                break;
            }
            GumboNode* current_node = get_current_node(parser);
            gumbo_tokenizer_set_is_current_node_foreign(
                parser, current_node && current_node->v.element.tag_namespace != GUMBO_NAMESPACE_HTML);
            gumbo_lex(parser, &token);
        }
        state->_current_token = &token;
        state->_self_closing_flag_acknowledged =
            !(token.type == GUMBO_TOKEN_START_TAG && token.v.start_tag.is_self_closing);
        handle_token(parser, &token);
        if (!state->_self_closing_flag_acknowledged)
        {
            GumboError* error = parser_add_parse_error(parser, &token);
            if (error)
                error->type = GUMBO_ERR_UNACKNOWLEDGED_SELF_CLOSING_TAG;
        }
    } while (token.type != GUMBO_TOKEN_EOF || state->_reprocess_current_token);

    if (chunk->last)
        finish_parsing(parser);
    else if (chunk->clean)
    {
        /* The start tag at stop would flush the pending text first, where it now stands. */
        GumboToken at_stop;
        at_stop.type = GUMBO_TOKEN_START_TAG;
        at_stop.original_text.data = chunk->stop;
        at_stop.original_text.length = 0;
        state->_current_token = &at_stop;
        maybe_flush_text_node_buffer(parser);
        state->_current_token = NULL;
    }
}

GumboChunk* gumbo_chunk_parse(const GumboOptions* options, const char* buffer, size_t length, GumboChunkStart start,
                              size_t stop)
{
    GumboParser boot;
    boot._options = options;
    GumboChunk* chunk = gumbo_parser_allocate(&boot, sizeof(GumboChunk));
    memset(chunk, 0, sizeof *chunk);
    GumboParser* parser = &chunk->parser;
    parser->_options = options;
    output_init(parser);
    gumbo_tokenizer_state_init(parser, buffer + start.start, length - start.start);
    parser_state_init(parser);
    chunk->stop = buffer + stop;
    chunk->last = stop >= length;
    if (start.start > 0)
        assume_start(chunk, &start);
    run(chunk);
    return chunk;
}

/* Whether the piece ended where and as the next one begins. */
static bool ends_as(const GumboChunk* chunk, const GumboChunk* next)
{
    const GumboParserState* state = chunk->parser._parser_state;
    if (!chunk->clean || next->depth == 0 || state->_insertion_mode != GUMBO_INSERTION_MODE_IN_BODY ||
        state->_active_formatting_elements.length != 0 || state->_template_insertion_modes.length != 0 ||
        state->_form_element || state->_frameset_ok || state->_ignore_next_linefeed ||
        state->_foster_parent_insertions || state->_closed_body_tag || state->_closed_html_tag ||
        state->_text_node._buffer.length != 0 || state->_open_elements.length != next->depth ||
        !state->_head_element)
        return false;
    for (size_t i = 0; i < next->depth; ++i)
    {
        const GumboNode* node = state->_open_elements.data[i];
        if (node->type != GUMBO_NODE_ELEMENT || node->v.element.tag_namespace != GUMBO_NAMESPACE_HTML ||
            node->v.element.tag != next->open[i]->v.element.tag)
            return false;
    }
    return true;
}

/* The stand-ins were only added to: the parser merges a stray <html> or <body> tag's attributes into
 * the element, which a stand-in cannot do as the page's own element would. */
static bool stand_ins_kept(const GumboChunk* chunk)
{
    if (chunk->head->v.element.attributes.length != 0)
        return false;
    for (size_t i = 0; i < chunk->depth; ++i)
        if (chunk->open[i]->v.element.attributes.length != 0)
            return false;
    return true;
}

static GumboVector* children_of(GumboNode* node)
{
    return node->type == GUMBO_NODE_DOCUMENT ? &node->v.document.children : &node->v.element.children;
}

/* What the piece did to a stand-in, done to the element it stands for. */
static void take_over(GumboParser* parser, GumboNode* stand, GumboNode* real)
{
    GumboVector* from = children_of(stand);
    GumboVector* to = children_of(real);
    for (unsigned i = 0; i < from->length; ++i)
    {
        GumboNode* child = from->data[i];
        child->parent = real;
        child->index_within_parent = to->length;
        gumbo_vector_add(parser, child, to);
    }
    from->length = 0;
    if (stand->type == GUMBO_NODE_DOCUMENT)
        return;
    real->parse_flags |= stand->parse_flags;
    if (stand->v.element.end_pos.line != kNotPopped)
    {
        real->v.element.end_pos = stand->v.element.end_pos;
        real->v.element.original_end_tag = stand->v.element.original_end_tag;
    }
}

static GumboNode* real_of(const GumboChunk* chunk, GumboNode* node, GumboNode* const* open)
{
    for (size_t i = 0; i < chunk->depth; ++i)
        if (chunk->open[i] == node)
            return open[i];
    return node;
}

GumboOutput* gumbo_chunks_join(GumboChunk* const* chunks, size_t count)
{
    for (size_t k = 0; k + 1 < count; ++k)
        if (!ends_as(chunks[k], chunks[k + 1]) || (k > 0 && !stand_ins_kept(chunks[k])))
            return NULL;
    if (count > 1 && !stand_ins_kept(chunks[count - 1]))
        return NULL;

    GumboParser* parser = &chunks[0]->parser;
    GumboNode* document = parser->_output->document;
    GumboNode* head = parser->_parser_state->_head_element;
    /* The page's own open elements where the next piece begins. */
    const GumboVector* stack = &parser->_parser_state->_open_elements;
    size_t depth = stack->length;
    for (size_t k = 1; k < count; ++k)
        if (chunks[k]->parser._parser_state->_open_elements.length > depth)
            depth = chunks[k]->parser._parser_state->_open_elements.length;
    GumboNode** open = gumbo_parser_allocate(parser, sizeof(GumboNode*) * (depth ? depth : 1));
    for (unsigned i = 0; i < stack->length; ++i)
        open[i] = stack->data[i];
    for (size_t k = 1; k < count; ++k)
    {
        const GumboChunk* chunk = chunks[k];
        take_over(parser, chunk->document, document);
        take_over(parser, chunk->head, head);
        for (size_t i = 0; i < chunk->depth; ++i)
            take_over(parser, chunk->open[i], open[i]);
        if (k + 1 < count)
        {
            const GumboVector* ended = &chunk->parser._parser_state->_open_elements;
            for (unsigned i = 0; i < ended->length; ++i)
                open[i] = real_of(chunk, ended->data[i], open);
        }
    }
    gumbo_parser_deallocate(parser, open);

    GumboDocument* doc = &document->v.document;
    if (!doc->name)
        doc->name = gumbo_copy_stringz(parser, "");
    if (!doc->public_identifier)
        doc->public_identifier = gumbo_copy_stringz(parser, "");
    if (!doc->system_identifier)
        doc->system_identifier = gumbo_copy_stringz(parser, "");
    return parser->_output;
}

static void destroy_chunk(GumboChunk* chunk, bool joined)
{
    GumboParser* parser = &chunk->parser;
    /* Joined, the first piece's output is the tree, and the other pieces' stand-ins are empty. */
    if (!joined || chunk->depth > 0)
    {
        if (chunk->head)
            destroy_node(parser, chunk->head);
        for (size_t i = 0; i < chunk->depth; ++i)
            destroy_node(parser, chunk->open[i]);
        if (chunk->open)
            gumbo_parser_deallocate(parser, chunk->open);
        gumbo_destroy_output(parser->_options, parser->_output);
    }
    parser_state_destroy(parser);
    gumbo_tokenizer_state_destroy(parser);
    gumbo_parser_deallocate(parser, chunk);
}

void gumbo_chunks_destroy(GumboChunk* const* chunks, size_t count, bool joined)
{
    for (size_t k = 0; k < count; ++k)
        if (chunks[k])
            destroy_chunk(chunks[k], joined);
}
