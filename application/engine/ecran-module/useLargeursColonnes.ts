// Measures the list in the page's own fonts once its rows are drawn: the first column gets the
// width of its widest reference, the free-text columns share the rest by weight
// (../liste/largeurs-colonnes). Without a canvas to measure with, the style sheet's widths stay.
import { useEffect, useLayoutEffect, useRef, useState, type RefObject } from 'react';
import {
  largeurPremiereColonne,
  repartirColonnesLibres,
  type ColonneLibre,
  type LignePremiereColonne,
} from '../liste/largeurs-colonnes';

/** Rounding of the layout to whole pixels must never cut the last character. */
const JEU_PX = 1;

type Mesureur = (texte: string, police: string) => number;

function creerMesureur(): Mesureur | null {
  if (typeof OffscreenCanvas === 'undefined') return null;
  const contexte = new OffscreenCanvas(1, 1).getContext('2d');
  if (contexte === null) return null;
  // Each text is measured once per font: a long list is measured again at every render.
  const memoire = new Map<string, number>();
  return (texte, police) => {
    const cle = `${police}\u0000${texte}`;
    let largeur = memoire.get(cle);
    if (largeur === undefined) {
      contexte.font = police;
      largeur = contexte.measureText(texte).width;
      memoire.set(cle, largeur);
    }
    return largeur;
  };
}

/** The font as the canvas takes it, from the longhands (the shorthand may read empty). */
function police(element: Element): string {
  const s = getComputedStyle(element);
  return `${s.fontStyle} ${s.fontWeight} ${s.fontSize} ${s.fontFamily}`;
}

function pixels(valeur: string): number {
  const n = Number.parseFloat(valeur);
  return Number.isFinite(n) ? n : 0;
}

function marges(element: Element): number {
  const s = getComputedStyle(element);
  return pixels(s.paddingLeft) + pixels(s.paddingRight);
}

/** The badge's own width, and its gap when it stands before the text. */
function largeurBadge(table: HTMLTableElement, empile: boolean): number {
  const badge = table.querySelector('tbody .korvex-badge-exemple');
  if (badge === null) return 0;
  const s = getComputedStyle(badge);
  const gap = empile ? 0 : pixels(s.marginLeft) + pixels(s.marginRight);
  return badge.getBoundingClientRect().width + gap;
}

function plusLongMot(texte: string, mesurer: (mot: string) => number): number {
  return Math.max(0, ...texte.split(/\s+/).map(mesurer));
}

export interface LargeursColonnes {
  readonly premiere?: number;
  /** One per free-text column, in order; the last one is left to take what remains. */
  readonly libres: readonly (number | undefined)[];
}

export interface ColonnesMesurees {
  /** The first column's texts and which records are examples, in display order. */
  lignes(): readonly LignePremiereColonne[];
  /** Phones: the example badge sits above the reference. */
  readonly badgeEmpile: boolean;
  /** The free-text columns: their position among the data columns (0 = the first) and weight. */
  readonly libres: readonly { readonly position: number; readonly poids: number }[];
}

const AUCUNE: LargeursColonnes = { libres: [] };

function memes(a: LargeursColonnes, b: LargeursColonnes): boolean {
  return (
    a.premiere === b.premiere && a.libres.length === b.libres.length && a.libres.every((l, i) => l === b.libres[i])
  );
}

export function useLargeursColonnes(table: RefObject<HTMLTableElement | null>, c: ColonnesMesurees): LargeursColonnes {
  const [largeurs, setLargeurs] = useState<LargeursColonnes>(AUCUNE);
  const [, setTaille] = useState(0);
  const mesureur = useRef<Mesureur | null | undefined>(undefined);

  // A resized window changes what the free-text columns share.
  useEffect(() => {
    const element = table.current;
    if (!element || typeof ResizeObserver === 'undefined') return;
    const observateur = new ResizeObserver(() => setTaille((n) => n + 1));
    observateur.observe(element.parentElement ?? element);
    return () => observateur.disconnect();
  }, [table]);

  // After every render: the records, their order, the density and the drawn rows may all change.
  useLayoutEffect(() => {
    const element = table.current;
    const cellule = element?.querySelector('tbody tr.korvex-ligne > td:nth-child(2)');
    const texte = cellule?.querySelector('.korvex-cellule');
    if (!element || !cellule || !texte) return;
    if (mesureur.current === undefined) mesureur.current = creerMesureur();
    const mesurer = mesureur.current;
    if (mesurer === null) return;

    // Data column n is the (n + 2)th cell: the selection box comes first.
    const entete = (n: number) => element.querySelector(`thead th:nth-child(${n + 2})`);
    const boutonEntete = (n: number) => entete(n)?.querySelector('.korvex-entete-tri') ?? null;
    const mot = (n: number) => {
      const bouton = boutonEntete(n);
      return (m: string) => (bouton ? mesurer(m, police(bouton)) : 0);
    };
    const pied = element.querySelector('tfoot td:nth-child(2)');
    const policeTexte = police(texte);
    const premiere =
      largeurPremiereColonne(c.lignes(), boutonEntete(0)?.textContent ?? '', pied?.textContent ?? undefined, {
        texte: (t) => mesurer(t, policeTexte),
        entete: mot(0),
        pied: (t) => (pied ? mesurer(t, police(pied)) : 0),
        badge: { largeur: largeurBadge(element, c.badgeEmpile), empile: c.badgeEmpile },
        marges: marges(cellule),
      }) + JEU_PX;

    // What the free-text columns hold between them now is theirs to share: the last one takes
    // what the others leave, so their sum stays as the table made it.
    const cellules = c.libres.map((l) => entete(l.position));
    const disponible = cellules.reduce((s, th) => s + (th?.getBoundingClientRect().width ?? 0), 0);
    const colonnes: ColonneLibre[] = c.libres.map((l, i) => {
      const th = cellules[i];
      const minimum = th ? plusLongMot(boutonEntete(l.position)?.textContent ?? '', mot(l.position)) + marges(th) : 0;
      return { minimum: Math.ceil(minimum) + JEU_PX, poids: l.poids };
    });
    const parts = repartirColonnesLibres(disponible, colonnes);
    const suivantes: LargeursColonnes = {
      premiere,
      libres: parts.map((p, i) => (i === parts.length - 1 ? undefined : p)),
    };
    setLargeurs((l) => (memes(l, suivantes) ? l : suivantes));
  });

  return largeurs;
}
