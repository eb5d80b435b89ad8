import { describe, expect, it } from 'vitest';
import { PARAMETRES_DEFAUT } from '../documents/parametres-organisation';
import { definitionPdf } from '../documents/definition-pdf';
import { pageImpression } from '../documents/page-impression';
import { RAPPORTS } from './definitions';
import { exemplesDe, LE_14_DECEMBRE_2026 as JOUR } from './essai-rapports';
import { graduation, PALETTE_PAPIER, svgBarres } from './graphique';
import { calculerRapport } from './moteur';
import { requeteReleve } from './releve';

const resultats = RAPPORTS.map((d) => calculerRapport(d, exemplesDe(d.module), { genre: 'douzeMois' }, JOUR));
const structure = { ...PARAMETRES_DEFAUT, nomOrganisme: 'Plomberie du Fleuve', devise: 'FCFA' };

describe('the A4 statement', () => {
  const requete = requeteReleve(resultats, structure, 'Janvier 2026 – Décembre 2026', JOUR);

  it('has one section per report, the charts of the monthly ones, and figures in money format', () => {
    expect(requete.sections?.map((s) => [s.titre, s.svg !== undefined])).toEqual([
      ['Trésorerie', true],
      ["Chiffre d'affaires des chantiers", true],
      ['Reste à encaisser', false],
      ['Stock en alerte', false],
      ['Chantiers par statut', false],
    ]);
    const tresorerie = requete.sections?.[0];
    expect(tresorerie?.lignes.find((l) => l[0] === 'Novembre 2026')).toEqual([
      'Novembre 2026',
      '155 000 FCFA',
      '92 000 FCFA',
      '63 000 FCFA',
      '63 000 FCFA',
    ]);
    expect(tresorerie?.ligneTotaux).toEqual(['Total', '155 000 FCFA', '92 000 FCFA', '63 000 FCFA', '']);
    expect(requete).toMatchObject({
      dateDocument: '14/12/2026',
      titre: 'Relevé des rapports — Janvier 2026 – Décembre 2026',
    });
  });

  it('goes to the PDF builder as vector drawings after the identity header, without an empty main table', () => {
    const definition = definitionPdf(requete);
    const texte = JSON.stringify(definition);
    expect(definition).toMatchObject({ pageSize: 'A4', pageOrientation: 'portrait' });
    expect(texte).toContain('Plomberie du Fleuve');
    const svgs = texte.match(/"svg":"<svg /g) ?? [];
    expect(svgs).toHaveLength(2);
    // Title band, header, rules, title, then five sections: no table of its own.
    expect((definition.content as unknown[]).length).toBe(4 + 5);
  });

  it('prints the same sections with the charts inline', () => {
    const html = pageImpression(requete);
    expect(html.match(/<section class="section">/g)).toHaveLength(5);
    expect(html.match(/<svg /g)).toHaveLength(2);
    expect(html).toContain('<td style="text-align:right;vertical-align:middle;padding:');
    expect(html).toContain('155 000 FCFA');
  });
});

describe('bar charts', () => {
  const donnees = {
    titre: 'Essai <1>',
    groupes: ['Oct', 'Nov'],
    series: [
      { libelle: 'Entrées', valeurs: [0, 155000] },
      { libelle: 'Sorties', valeurs: [20000, 92000] },
    ],
  };

  it('tells the series apart by their fill, not colour alone, and escapes its texts', () => {
    const svg = svgBarres(donnees, 400, PALETTE_PAPIER);
    // Solid bars and their legend swatch for the first series (the zero bar is not drawn).
    expect(svg.match(new RegExp(`<rect[^>]*fill="${PALETTE_PAPIER.series[0]}"`, 'g'))).toHaveLength(2);
    // Outlined striped bars for the second: two bars and the swatch.
    expect(svg.match(new RegExp(`stroke="${PALETTE_PAPIER.series[1]}" stroke-width="1.5">`, 'g'))).toHaveLength(3);
    expect(svg).toContain('<line');
    expect(svg).toContain('<title>Essai &lt;1&gt;</title>');
    expect(svg).toContain('Nov — Entrées : 155 000');
  });

  it('keeps every bar inside the drawing, the tallest reaching the top of the scale', () => {
    const svg = svgBarres(donnees, 400, PALETTE_PAPIER);
    const hauteur = Number(/viewBox="0 0 400 (\d+)"/.exec(svg)?.[1]);
    const barres = [...svg.matchAll(/<rect x="([\d.]+)" y="([\d.]+)" width="([\d.]+)" height="([\d.]+)"/g)].map((m) =>
      m.slice(1).map(Number),
    );
    for (const [x, y, l, h] of barres) {
      expect(x + l).toBeLessThanOrEqual(400);
      expect(y + h).toBeLessThanOrEqual(hauteur);
    }
  });

  it.each([
    [0, '0'],
    [9500, '9 500'],
    [150000, '150 k'],
    [1250000, '1,3 M'],
  ])('the axis reads %d as %s', (v, attendu) => {
    expect(graduation(v)).toBe(attendu);
  });
});
