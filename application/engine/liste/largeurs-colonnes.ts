// Widths of the list columns that depend on what they show. The first column holds the
// reference a user looks a record up by: it takes the width of the widest one shown, badge
// included, so that none is cut. The free-text columns share what the others leave.

/** A reference up to this many characters is shown whole; a longer one is cut after them. */
export const CARACTERES_REFERENCE = 16;

export interface LignePremiereColonne {
  readonly texte: string;
  readonly exemple: boolean;
}

export interface MesuresPremiereColonne {
  /** Width of a text in the cells' font. */
  texte(texte: string): number;
  /** Width of a word of the heading in its own font. */
  entete(mot: string): number;
  /** Width of the totals row's text in its font. */
  pied(texte: string): number;
  /** The example badge: its width with its gap, and whether it sits above the text (phones) or before it. */
  readonly badge: { readonly largeur: number; readonly empile: boolean };
  /** The cell's horizontal padding, both sides. */
  readonly marges: number;
}

/** The first characters of a reference, as many as the column keeps whole. */
export function debutReference(texte: string): string {
  const caracteres = [...texte];
  return caracteres.length <= CARACTERES_REFERENCE ? texte : caracteres.slice(0, CARACTERES_REFERENCE).join('');
}

/**
 * The column's width in pixels: its widest reference (first 16 characters) with the badge of an
 * example, never narrower than the heading's longest word or the totals' text.
 */
export function largeurPremiereColonne(
  lignes: readonly LignePremiereColonne[],
  entete: string,
  pied: string | undefined,
  mesures: MesuresPremiereColonne,
): number {
  const { badge } = mesures;
  let contenu = 0;
  for (const ligne of lignes) {
    const texte = mesures.texte(debutReference(ligne.texte));
    const avecBadge = !ligne.exemple ? texte : badge.empile ? Math.max(texte, badge.largeur) : texte + badge.largeur;
    if (avecBadge > contenu) contenu = avecBadge;
  }
  for (const mot of entete.split(/\s+/)) if (mot !== '') contenu = Math.max(contenu, mesures.entete(mot));
  if (pied !== undefined) contenu = Math.max(contenu, mesures.pied(pied));
  return Math.ceil(contenu + mesures.marges);
}

export interface ColonneLibre {
  /** The heading's longest word with the cell's padding: below it the heading breaks inside a word. */
  readonly minimum: number;
  readonly poids: number;
}

/** Short texts (names, designations) get twice the share of option lists and notes, which give way first. */
export const POIDS_TEXTE_COURT = 2;
export const POIDS_TEXTE_LIBRE = 1;

/**
 * What each free-text column gets of the width the others leave: first its heading's longest
 * word, then the rest by weight. When even the headings do not fit, all shrink in proportion.
 */
export function repartirColonnesLibres(disponible: number, colonnes: readonly ColonneLibre[]): number[] {
  const minimums = colonnes.reduce((s, c) => s + c.minimum, 0);
  if (minimums >= disponible) {
    return colonnes.map((c) => (minimums === 0 ? 0 : Math.floor((c.minimum * disponible) / minimums)));
  }
  const poids = colonnes.reduce((s, c) => s + c.poids, 0);
  const reste = disponible - minimums;
  return colonnes.map((c) => Math.floor(c.minimum + (poids === 0 ? 0 : (reste * c.poids) / poids)));
}
