// Fitting a one-line title into its box by shrinking the font, then the letter spacing.

export interface BornesTitre {
  readonly minimumPx: number;
  readonly maximumPx: number;
}

export const TITRE_ENTETE: BornesTitre = { minimumPx: 10, maximumPx: 16.5 };
export const TITRE_CONNEXION: BornesTitre = { minimumPx: 14, maximumPx: 20 };

export interface StyleTitre {
  readonly taillePx: number;
  /** Letter spacing in em; 0 is the normal spacing. */
  readonly espacementEm: number;
}

const PAS_MAX = 60;
const ESPACEMENT_MIN = -0.04;
const PALIER_PX = 11.2;

const arrondir = (n: number, decimales: number) => Number(n.toFixed(decimales));

/** The styles tried in turn, widest first: smaller, then tighter, then smaller again. */
function stylesEssayes(bornes: BornesTitre): StyleTitre[] {
  const palier = Math.max(bornes.minimumPx, PALIER_PX);
  const styles: StyleTitre[] = [{ taillePx: bornes.maximumPx, espacementEm: 0 }];
  while (styles.length <= PAS_MAX) {
    const { taillePx, espacementEm } = styles[styles.length - 1];
    if (taillePx > palier) styles.push({ taillePx: Math.max(palier, arrondir(taillePx - 0.4, 2)), espacementEm });
    else if (espacementEm > ESPACEMENT_MIN)
      styles.push({ taillePx, espacementEm: Math.max(ESPACEMENT_MIN, arrondir(espacementEm - 0.005, 3)) });
    else if (taillePx > bornes.minimumPx)
      styles.push({ taillePx: Math.max(bornes.minimumPx, arrondir(taillePx - 0.3, 2)), espacementEm });
    else break;
  }
  return styles;
}

/**
 * The first of the styles tried that makes the text fit (else the narrowest), given the box
 * width and a callback that measures the text's width in a style. Boxes narrower than 40 px
 * are left alone. Each style is narrower than the one before, so the first that fits is found
 * by halving: a handful of measures, each of which makes the browser lay the page out.
 */
export function ajusterTitre(
  largeurBoitePx: number,
  mesurer: (style: StyleTitre) => number,
  bornes: BornesTitre,
): StyleTitre {
  const styles = stylesEssayes(bornes);
  if (largeurBoitePx < 40) return styles[0];
  const tient = (i: number) => mesurer(styles[i]) - largeurBoitePx <= 0.5;
  // At most PAS_MAX styles are measured; past them, or at the end, the last one is kept.
  let bas = 0;
  let haut = Math.min(styles.length - 1, PAS_MAX);
  while (bas < haut) {
    const milieu = Math.floor((bas + haut) / 2);
    if (tient(milieu)) haut = milieu;
    else bas = milieu + 1;
  }
  return styles[bas];
}
