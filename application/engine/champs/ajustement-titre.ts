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

/**
 * The style that makes the text fit, given the box width and a callback that measures the
 * text's width in a style. Boxes narrower than 40 px are left alone.
 */
export function ajusterTitre(
  largeurBoitePx: number,
  mesurer: (style: StyleTitre) => number,
  bornes: BornesTitre,
): StyleTitre {
  let style: StyleTitre = { taillePx: bornes.maximumPx, espacementEm: 0 };
  if (largeurBoitePx < 40) return style;
  const palier = Math.max(bornes.minimumPx, PALIER_PX);
  for (let pas = 0; pas < PAS_MAX && mesurer(style) - largeurBoitePx > 0.5; pas++) {
    const { taillePx, espacementEm } = style;
    if (taillePx > palier) style = { taillePx: Math.max(palier, arrondir(taillePx - 0.4, 2)), espacementEm };
    else if (espacementEm > ESPACEMENT_MIN)
      style = { taillePx, espacementEm: Math.max(ESPACEMENT_MIN, arrondir(espacementEm - 0.005, 3)) };
    else if (taillePx > bornes.minimumPx)
      style = { taillePx: Math.max(bornes.minimumPx, arrondir(taillePx - 0.3, 2)), espacementEm };
    else break;
  }
  return style;
}
