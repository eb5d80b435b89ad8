// PDFs built by the real builder and read back with poppler.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, expect, it, vi } from 'vitest';
import { MODULES } from '../engine/definitions/modules';
import type { Resultat } from '../resultat';
import { exporterFicheVierge, exporterPdf, type DemandeDocument } from './actions';
import { requeteEtat } from './assemblage';
import { dispositionParDefaut } from './disposition-tableau';
import { LIGNES_ECHAUFFEMENT, requeteEchauffement } from './echauffement-pdf';
import { ficheEssai, MAINTENANT, moduleEssai, STRUCTURE_ESSAI } from './essai-documents';
import type { Orientation } from './geometrie';
import { chargerPolices, construirePdf, creerChargeur, enregistrerPdf, nomAvecPdf } from './pdf';
import type { DocumentRequest } from './requete';

const dossier = mkdtempSync(join(tmpdir(), 'korvex-pdf-'));
let numero = 0;

function ecrire(base64: string): string {
  numero += 1;
  const chemin = join(dossier, `document-${numero}.pdf`);
  writeFileSync(chemin, Buffer.from(base64, 'base64'));
  return chemin;
}
const poppler = (outil: string, ...args: string[]) => execFileSync(outil, args, { encoding: 'utf8' });
const pages = (texte: string) => texte.split('\f').filter((p) => p.trim() !== '');

const MODULE = moduleEssai(
  [
    { cle: 'designation', libelle: 'Désignation' },
    { cle: 'prix', libelle: 'Prix unitaire', type: 'montant' },
  ],
  ['designation', 'prix'],
);
const fiches = (n: number) =>
  Array.from({ length: n }, (_, i) => ficheEssai(`f${i}`, { designation: `Article ${i + 1}`, prix: 1000 }));

async function etat(n: number, orientation: Orientation, titre = 'État — Essais'): Promise<DocumentRequest> {
  return requeteEtat(
    { module: MODULE, structure: STRUCTURE_ESSAI, orientation, maintenant: MAINTENANT },
    fiches(n),
    titre,
    dispositionParDefaut(),
  );
}

// Builds take seconds on a loaded machine: the builder lays out every row.
describe('rendu PDF', { timeout: 60_000 }, () => {
  // The PDF flows rows over pages as their height allows (the viewer cuts 16 or 10 per page).
  it.each([
    ['portrait', 17, 1, '595.28 x 841.89'],
    ['landscape', 17, 2, '841.89 x 595.28'],
    ['portrait', 90, 3, '595.28 x 841.89'],
  ] as const)(
    'état %s de %i lignes : %i page(s) A4, en-tête répété, pieds numérotés',
    async (orientation, n, nbPages, taille) => {
      const chemin = ecrire(await construirePdf(await etat(n, orientation)));
      const info = poppler('pdfinfo', chemin);
      expect(info).toContain(`Page size:       ${taille} pts (A4)`);
      expect(info).toMatch(new RegExp(`Pages:\\s+${nbPages}\\n`));
      const texte = pages(poppler('pdftotext', '-layout', chemin, '-'));
      expect(texte).toHaveLength(nbPages);
      const lues = texte.flatMap((p) => [...p.matchAll(/Article (\d+)/g)].map((m) => Number(m[1])));
      expect(lues).toEqual(Array.from({ length: n }, (_, i) => i + 1));
      texte.forEach((p, i) => {
        // A signature block moved alone onto the last page has no table rows above it.
        if (/Article/.test(p)) expect(p).toMatch(/Désignation\s+Prix unitaire/);
        expect(p).toContain(
          `${orientation === 'portrait' ? 'A4 Portrait' : 'A4 Paysage'} · Page ${i + 1} sur ${nbPages}`,
        );
      });
      const derniere = texte[texte.length - 1];
      expect(texte.join('\n')).toMatch(new RegExp(`TOTAL \\(${n}\\)\\s+${n === 17 ? '17 000' : '90 000'} FCFA`));
      expect(derniere).toContain('Fait à Pointe-Noire, le 26/11/2026');
      expect(derniere).toContain('Signature et cachet');
      expect(derniere).toContain('Le Responsable');
      expect(derniere).toContain('M. Jean Mbemba');
      expect(texte[0]).toContain('ÉTAT — ESSAIS');
      expect(texte[0]).toContain('Plomberie Mbemba & Fils');
      expect(texte[0]).toContain('Date : 26/11/2026');
      const polices = poppler('pdffonts', chemin);
      expect(polices).toMatch(/Roboto-Regular\s+CID TrueType\s+Identity-H\s+yes/);
      expect(polices).toMatch(/Roboto-Medium\s+CID TrueType\s+Identity-H\s+yes/);
      expect(polices).not.toMatch(/Helvetica|Times/);
    },
  );

  it('fiche vierge paysage enregistrée sous fiche-vierge-<module>-landscape.pdf, sans bloc de signature', async () => {
    const module = MODULES[2];
    const enregistrer = vi.fn(async (nom: string, _type: string, base64: string): Promise<Resultat<string>> => {
      ecrire(base64);
      return { ok: true, valeur: `/docs/${nom}`, message: `Fichier enregistré dans : /docs/${nom}` };
    });
    const resultat = await exporterFicheVierge(module, STRUCTURE_ESSAI, 'landscape', { enregistrer });
    expect(resultat).toMatchObject({
      ok: true,
      message: 'Fichier enregistré dans : /docs/fiche-vierge-module3-landscape.pdf (Paysage (A4 horizontal))',
    });
    expect(enregistrer.mock.calls[0][1]).toBe('application/pdf');
    const chemin = join(dossier, `document-${numero}.pdf`);
    const texte = poppler('pdftotext', '-layout', chemin, '-');
    expect(texte).toContain('FICHE DE SAISIE VIERGE');
    expect(texte).toMatch(/Repère\s+.*Reporté\s+Réf\. app/s);
    expect(texte.match(/\[\s*\]/g)).toHaveLength(10);
    expect(texte).not.toContain('Fait à');
    expect(poppler('pdfinfo', chemin)).toContain('841.89 x 595.28');
  });

  it("Exporter PDF nomme le fichier module-orientation-millisecondes.pdf et ajoute l'orientation au message", async () => {
    const enregistrer = vi.fn(async (nom: string): Promise<Resultat<string>> => ({
      ok: true,
      valeur: nom,
      message: `Fichier « ${nom} » téléchargé.`,
    }));
    const demande: DemandeDocument = {
      module: MODULES[0],
      fiches: [ficheEssai('a1', { numero_chantier: 'CH-1' })],
      typeDocument: 'fiche',
      titre: MODULES[0].objetCentral,
      orientation: 'portrait',
      structure: STRUCTURE_ESSAI,
      disposition: dispositionParDefaut(),
      maintenant: MAINTENANT,
    };
    const resultat = await exporterPdf(demande, false, { enregistrer });
    const nom = `module1-portrait-${MAINTENANT.getTime()}.pdf`;
    expect(nom).toMatch(/^module1-portrait-\d{13}\.pdf$/);
    expect(resultat).toMatchObject({ ok: true, message: `Fichier « ${nom} » téléchargé. (Portrait (A4 vertical))` });
    const echoue = await exporterPdf(demande, false, {
      enregistrer: async () => ({ ok: false, message: "Échec d'enregistrement Windows : disque plein" }),
    });
    expect(echoue).toEqual({
      ok: false,
      message: "Échec d'enregistrement Windows : disque plein (Portrait (A4 vertical))",
    });
  });

  it('un échec de construction ne sauve rien et donne « Erreur export PDF : » suivi du texte', async () => {
    const enregistrer = vi.fn();
    const structure = { ...STRUCTURE_ESSAI, afficherLogo: true, logoDataUrl: 'data:image/webp;base64,UklGRg==' };
    const demande: DemandeDocument = {
      module: MODULE,
      fiches: fiches(2),
      typeDocument: 'liste',
      titre: 'État — Essais',
      orientation: 'landscape',
      structure,
      disposition: dispositionParDefaut(),
    };
    const resultat = await exporterPdf(demande, false, { enregistrer });
    expect(resultat).toEqual({
      ok: false,
      message: 'Erreur export PDF : image non prise en charge dans le PDF (PNG ou JPEG attendu)',
    });
    const chargement = await exporterPdf(demande, false, {
      enregistrer,
      construire: () => Promise.reject(new Error('asset introuvable')),
    });
    expect(chargement).toEqual({ ok: false, message: 'Erreur export PDF : asset introuvable' });
    expect(enregistrer).not.toHaveBeenCalled();
  });

  it('tailles de texte et largeurs : 6 colonnes portrait en 8,2, largeurs incomplètes réparties également', async () => {
    const requete: DocumentRequest = {
      titre: 'Essai',
      dateDocument: '26/11/2026',
      structure: { ...STRUCTURE_ESSAI, villeSignature: '' },
      entetes: ['A', 'B', 'C', 'D', 'E', 'F'],
      lignes: [['1', '2', '3', '4', '5', '6']],
      largeursColonnes: [50, 50],
      signable: true,
      orientation: 'portrait',
    };
    const chemin = ecrire(await construirePdf(requete));
    const xml = poppler('pdftotext', '-bbox', chemin, '-');
    const mots = [...xml.matchAll(/xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]+)</g)].map(
      ([, x, y0, y1, mot]) => ({ x: Number(x), y: Number(y0), h: Number(y1) - Number(y0), mot }),
    );
    const cellules = mots.filter((m) => /^[1-6]$/.test(m.mot) && m.y < 400);
    expect(cellules).toHaveLength(6);
    // Roboto's line box is 1.172 em: 8.2 pt text stands 9.61 pt high (9 pt would be 10.55).
    for (const c of cellules) expect(c.h).toBeCloseTo(8.2 * 1.1719, 1);
    const ecarts = cellules.slice(1).map((m, i) => m.x - cellules[i].x);
    for (const e of ecarts) expect(Math.abs(e - ecarts[0])).toBeLessThan(0.5);
    expect(poppler('pdftotext', '-layout', chemin, '-')).toContain('Fait à ________, le 26/11/2026');
  });

  it('logo, signature et cachet PNG sont intégrés ; « Signature importée » remplace la place vide', async () => {
    // A 1 × 1 PNG.
    const png =
      'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==';
    const structure = {
      ...STRUCTURE_ESSAI,
      afficherLogo: true,
      logoDataUrl: png,
      apposerSignature: true,
      signatureDataUrl: png,
      apposerCachet: true,
      cachetDataUrl: png,
    };
    const requete = { ...(await etat(2, 'portrait')), structure };
    const chemin = ecrire(await construirePdf(requete));
    const texte = poppler('pdftotext', '-layout', chemin, '-');
    expect(texte).toContain('Signature importée');
    expect(texte).not.toContain('Signature et cachet');
    // Each PNG comes with its transparency mask; the images themselves are three.
    expect(poppler('pdfimages', '-list', chemin).match(/^\s*1\s+\d+\s+image\b/gm)).toHaveLength(3);
    const sansImage = { ...structure, signatureDataUrl: undefined, cachetDataUrl: undefined, afficherLogo: false };
    const vide = ecrire(await construirePdf({ ...requete, structure: sansImage }));
    expect(poppler('pdftotext', '-layout', vide, '-')).toContain('Signature et cachet');
  });

  it('le générateur se charge une fois ; un échec de chargement est oublié et réessayé', async () => {
    let appels = 0;
    const vrai = await import('pdfmake/build/pdfmake.min.js');
    const polices = await chargerPolices();
    const charger = creerChargeur(async () => {
      appels += 1;
      if (appels === 1) throw new Error('réseau');
      return [vrai, polices];
    });
    await expect(charger()).rejects.toThrow('réseau');
    const premier = await charger();
    expect(await charger()).toBe(premier);
    expect(appels).toBe(2);
  });

  // The worker swallows a failed warm-up, so nothing else would show one that stopped building.
  it("l'état d'échauffement du worker se construit, accents compris", async () => {
    const chemin = ecrire(await construirePdf(requeteEchauffement(LIGNES_ECHAUFFEMENT)));
    const texte = poppler('pdftotext', '-layout', chemin, '-');
    expect(texte).toContain(`CH-${LIGNES_ECHAUFFEMENT - 1}`);
    for (const mot of ['ÉCHAUFFEMENT', 'Reçu Séné', 'rue de la Côte', 'éèàçô', 'TOTAL', 'Le Responsable']) {
      expect(texte).toContain(mot);
    }
  });

  it.each([
    ['rapport', 'rapport.pdf'],
    ['rapport.pdf', 'rapport.pdf'],
  ])('nom %s → %s', (nom, attendu) => {
    expect(nomAvecPdf(nom)).toBe(attendu);
  });

  it('enregistrerPdf passe le type application/pdf et ouvrirApres', async () => {
    const enregistrer = vi.fn(async () => ({ ok: true, valeur: 'x', message: 'm' }));
    await enregistrerPdf(await etat(1, 'portrait'), 'doc', true, { enregistrer, construire: async () => 'QUJD' });
    expect(enregistrer).toHaveBeenCalledWith('doc.pdf', 'application/pdf', 'QUJD', true);
  });
});
