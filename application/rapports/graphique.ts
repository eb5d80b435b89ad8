// Grouped bar charts as SVG text: the same drawing goes on screen and into the PDF statement.
// Series are told apart by their fill (solid, striped, outlined), not by colour alone.
import { scaleBand, scaleLinear } from 'd3-scale';
import { grouperMilliers } from '../engine/champs/nombres';

export interface SerieGraphique {
  readonly libelle: string;
  readonly valeurs: readonly number[];
}

export interface DonneesGraphique {
  readonly titre: string;
  readonly groupes: readonly string[];
  readonly series: readonly SerieGraphique[];
}

export interface PaletteGraphique {
  readonly texte: string;
  readonly axe: string;
  readonly series: readonly string[];
  /** Behind the stripes of the second series. */
  readonly fond: string;
}

/** The PDF's palette: on white paper. */
export const PALETTE_PAPIER: PaletteGraphique = {
  texte: '#111318',
  axe: '#64748B',
  series: ['#1D3F8F', '#A16207', '#0F766E'],
  fond: '#FFFFFF',
};

const ECHAPPEMENTS: Record<string, string> = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' };
const e = (t: string) => t.replace(/[&<>"]/g, (c) => ECHAPPEMENTS[c]);
const n = (v: number) => String(Math.round(v * 10) / 10);

/** Short amounts for the axis: 150 000 reads "150 k", 1 200 000 reads "1,2 M". */
export function graduation(v: number): string {
  const a = Math.abs(v);
  if (a >= 1_000_000) return `${String(Math.round(v / 100_000) / 10).replace('.', ',')} M`;
  if (a >= 10_000) return `${grouperMilliers(String(Math.round(v / 1000)))} k`;
  return grouperMilliers(String(Math.round(v)));
}

/** A bar in one of three looks: solid, striped (horizontal lines), or outlined only. */
function barre(x: number, y: number, l: number, h: number, serie: number, p: PaletteGraphique, titre: string): string {
  const couleur = p.series[serie % p.series.length];
  const info = `<title>${e(titre)}</title>`;
  if (h <= 0) return '';
  if (serie % 3 === 0)
    return `<rect x="${n(x)}" y="${n(y)}" width="${n(l)}" height="${n(h)}" fill="${couleur}">${info}</rect>`;
  const cadre = `<rect x="${n(x)}" y="${n(y)}" width="${n(l)}" height="${n(h)}" fill="${p.fond}" stroke="${couleur}" stroke-width="1.5">${info}</rect>`;
  if (serie % 3 === 2) return cadre;
  const rayures: string[] = [];
  for (let yy = y + 3; yy < y + h; yy += 4) {
    rayures.push(
      `<line x1="${n(x)}" y1="${n(yy)}" x2="${n(x + l)}" y2="${n(yy)}" stroke="${couleur}" stroke-width="1.5"/>`,
    );
  }
  return cadre + rayures.join('');
}

function echantillon(x: number, y: number, serie: number, p: PaletteGraphique): string {
  return barre(x, y, 14, 10, serie, p, '');
}

/** The chart as an SVG document of the given width (user units); height follows the proportion. */
export function svgBarres(
  d: DonneesGraphique,
  largeur: number,
  p: PaletteGraphique,
  police = 11,
  proportion = 0.42,
): string {
  const hauteur = Math.round(largeur * proportion) + 40;
  const marge = { haut: 28, droite: 8, bas: 24, gauche: police * 4.2 };
  const max = Math.max(0, ...d.series.flatMap((s) => s.valeurs));
  const y = scaleLinear()
    .domain([0, max > 0 ? max : 1])
    .nice()
    .range([hauteur - marge.bas, marge.haut]);
  const x = scaleBand<number>()
    .domain(d.groupes.map((_, i) => i))
    .range([marge.gauche, largeur - marge.droite])
    .paddingInner(0.25)
    .paddingOuter(0.1);
  const interieur = scaleBand<number>()
    .domain(d.series.map((_, i) => i))
    .range([0, x.bandwidth()])
    .padding(0.08);

  const parties: string[] = [];
  // Legend first: what each fill stands for.
  let xl = marge.gauche;
  d.series.forEach((s, i) => {
    parties.push(echantillon(xl, 6, i, p));
    parties.push(`<text x="${n(xl + 18)}" y="15" font-size="${police}" fill="${p.texte}">${e(s.libelle)}</text>`);
    xl += 26 + s.libelle.length * police * 0.6;
  });
  for (const t of y.ticks(4)) {
    const yy = y(t);
    parties.push(
      `<line x1="${n(marge.gauche)}" y1="${n(yy)}" x2="${n(largeur - marge.droite)}" y2="${n(yy)}" stroke="${p.axe}" stroke-width="0.5" stroke-dasharray="2 3"/>`,
    );
    parties.push(
      `<text x="${n(marge.gauche - 4)}" y="${n(yy + police / 3)}" font-size="${police}" text-anchor="end" fill="${p.texte}">${e(graduation(t))}</text>`,
    );
  }
  d.groupes.forEach((g, i) => {
    const x0 = x(i) ?? 0;
    d.series.forEach((s, j) => {
      const v = s.valeurs[i] ?? 0;
      const haut = y(Math.max(0, v));
      const titre = `${g} — ${s.libelle} : ${grouperMilliers(String(Math.round(v)))}`;
      parties.push(barre(x0 + (interieur(j) ?? 0), haut, interieur.bandwidth(), y(0) - haut, j, p, titre));
    });
    parties.push(
      `<text x="${n(x0 + x.bandwidth() / 2)}" y="${n(hauteur - marge.bas + police + 4)}" font-size="${police}" text-anchor="middle" fill="${p.texte}">${e(g)}</text>`,
    );
  });
  parties.push(
    `<line x1="${n(marge.gauche)}" y1="${n(y(0))}" x2="${n(largeur - marge.droite)}" y2="${n(y(0))}" stroke="${p.axe}" stroke-width="1"/>`,
  );
  return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${largeur} ${hauteur}" width="${largeur}" height="${hauteur}" font-family="Roboto, Arial, sans-serif"><title>${e(d.titre)}</title>${parties.join('')}</svg>`;
}
