import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { EDITEUR } from './editeur';
import type { DemandeTitre } from './parcours';
import { definitionTitrePdf, nomFichierTitre, preparerTitrePdf } from './titre-pdf';

const CERTIFICAT: DemandeTitre = {
  nature: 'certificat',
  apprenant: 'Awa Nkounkou',
  nomModule: 'Factures chantiers, dépannages fuites et encaissements',
  note: 16,
  dateReussite: '12/03/2027',
  dateDelivrance: '14/03/2027',
  reference: 'CERT-SPX-MODULE1-4321',
};
const DIPLOME: DemandeTitre = {
  nature: 'diplome',
  apprenant: 'Awa Nkounkou',
  dateReussite: '02/04/2027',
  dateDelivrance: '02/04/2027',
  reference: 'DIPL-SPX-0042',
};

/** Every text of a definition, in document order. */
function textes(noeud: unknown): string[] {
  if (Array.isArray(noeud)) return noeud.flatMap(textes);
  if (typeof noeud !== 'object' || noeud === null) return [];
  const n = noeud as Record<string, unknown>;
  const propres = typeof n.text === 'string' && n.text !== '' ? [n.text] : [];
  return [...propres, ...textes(n.stack), ...textes(n.columns), ...textes((n.table as { body?: unknown })?.body)];
}

describe('the certificate and diploma definitions', () => {
  it('set up an A4 portrait page in Roboto with the margins and the file names of titles', () => {
    const d = definitionTitrePdf(CERTIFICAT);
    expect([d.pageSize, d.pageOrientation, d.pageMargins, d.defaultStyle]).toEqual([
      'A4',
      'portrait',
      [36, 32, 36, 40],
      { font: 'Roboto', fontSize: 10, color: '#111318' },
    ]);
    expect(Object.values(d.images).every((v) => v.startsWith('data:image/png;base64,'))).toBe(true);
    expect(nomFichierTitre(CERTIFICAT)).toBe('Certificat-KORVEX-CERT-SPX-MODULE1-4321.pdf');
    expect(nomFichierTitre(DIPLOME)).toBe('Diplome-KORVEX-DIPL-SPX-0042.pdf');
    expect(preparerTitrePdf(DIPLOME)).toMatchObject({
      nomFichier: 'Diplome-KORVEX-DIPL-SPX-0042.pdf',
      typeMime: 'application/pdf',
      ouvrirApres: false,
    });
  });

  it('states the certificate: learner, module, mark, dates and reference in reading order', () => {
    const d = definitionTitrePdf(CERTIFICAT);
    expect(textes(d.content)).toEqual([
      'KORVEX',
      EDITEUR.slogan,
      `WhatsApp officiel : ${EDITEUR.numeroSupport}`,
      'Réf. : CERT-SPX-MODULE1-4321',
      'Réussite : 12/03/2027',
      'Délivré le : 14/03/2027',
      'CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE',
      'Décerné à',
      'Awa Nkounkou',
      "KORVEX certifie que Awa Nkounkou a réussi avec succès le module « Factures chantiers, dépannages fuites et encaissements » de la formation officielle à l'utilisation de KORVEX Siphonix, avec la note vérifiée de 16/20 (seuil requis : 14/20).",
      'Application métier',
      'KORVEX Siphonix (v1.0.1)',
      'Module validé',
      'Factures chantiers, dépannages fuites et encaissements — Note 16/20',
      'Date de réussite / Date de délivrance',
      '12/03/2027 / 14/03/2027',
      'Fait à Brazzaville, le 14/03/2027',
      'POUR KORVEX',
      'Le Manager',
      EDITEUR.nomManager,
    ]);
    expect(textes(d.footer)).toEqual([
      `KORVEX — ${EDITEUR.slogan} · ${EDITEUR.numeroSupport}`,
      'Réf. CERT-SPX-MODULE1-4321 · Page 1 / 1',
    ]);
  });

  it('states the diploma with the whole course instead of one module', () => {
    const t = textes(definitionTitrePdf(DIPLOME).content);
    expect(t).toContain('DIPLÔME OFFICIEL KORVEX DE FIN DE FORMATION');
    expect(t).toContain(
      "KORVEX certifie que Awa Nkounkou a complété et réussi avec succès l'ensemble des 5 modules de la formation officielle à l'utilisation de l'application métier KORVEX Siphonix (v1.0.1).",
    );
    expect(t).toEqual(expect.arrayContaining(['Parcours validé', 'Intégralité des 5 modules métier']));
    expect(t).not.toContain('Module validé');
  });
});

describe('the certificate rendered by the PDF builder', () => {
  const dossier = mkdtempSync(join(tmpdir(), 'korvex-titre-'));
  afterAll(() => rmSync(dossier, { recursive: true, force: true }));

  async function rendre(demande: DemandeTitre): Promise<string> {
    const exiger = createRequire(import.meta.url);
    const pdfmake = exiger('pdfmake');
    const polices: { Roboto: Record<string, string> } = exiger('pdfmake/fonts/Roboto.js');
    pdfmake.setFonts(polices);
    // The definition carries its images as data: nothing but the fonts may be read.
    pdfmake.setUrlAccessPolicy(() => false);
    pdfmake.setLocalAccessPolicy((chemin: string) => Object.values(polices.Roboto).includes(chemin));
    const octets: Buffer = await pdfmake.createPdf(definitionTitrePdf(demande)).getBuffer();
    const chemin = join(dossier, nomFichierTitre(demande));
    writeFileSync(chemin, octets);
    return chemin;
  }

  it('fits one A4 portrait page and reads back with its texts', async () => {
    const chemin = await rendre(CERTIFICAT);
    const info = execFileSync('pdfinfo', [chemin], { encoding: 'utf8' });
    expect(info).toMatch(/Pages:\s+1\n/);
    expect(info).toMatch(/Page size:\s+595\.28 x 841\.89 pts \(A4\)/);
    const texte = execFileSync('pdftotext', ['-layout', chemin, '-'], { encoding: 'utf8' }).replace(/\s+/g, ' ');
    for (const attendu of [
      'CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE',
      'Awa Nkounkou',
      'Réf. : CERT-SPX-MODULE1-4321',
      'Note 16/20',
      'Fait à Brazzaville, le 14/03/2027',
      'Réf. CERT-SPX-MODULE1-4321 · Page 1 / 1',
    ]) {
      expect(texte).toContain(attendu);
    }
  });

  it('keeps the diploma on one page too', async () => {
    const info = execFileSync('pdfinfo', [await rendre(DIPLOME)], { encoding: 'utf8' });
    expect(info).toMatch(/Pages:\s+1\n/);
  });
});
