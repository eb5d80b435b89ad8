import { describe, expect, it, vi } from 'vitest';
import { echec, succes, type Resultat } from '../resultat';
import { creerAnticipation } from './anticipation-pdf';
import { PARAMETRES_DEFAUT } from './parametres-organisation';
import type { DocumentRequest } from './requete';

const document = (lignes: string[][], orientation: 'portrait' | 'landscape' = 'portrait'): DocumentRequest => ({
  titre: 'État — Chantiers',
  dateDocument: '14/12/2026',
  structure: PARAMETRES_DEFAUT,
  entetes: ['Désignation', 'Montant'],
  lignes,
  signable: false,
  orientation,
});

/** A builder that answers only when told, and counts what it was asked to build. */
function constructeur() {
  const demandes: Array<{ requete: DocumentRequest; finir(r: Resultat<string>): void }> = [];
  const construire = (requete: DocumentRequest) =>
    new Promise<Resultat<string>>((finir) => demandes.push({ requete, finir }));
  return { demandes, construire };
}

describe('PDF built ahead of the save', () => {
  it('gives the build started ahead to a save of the same document, even before it is done', async () => {
    const c = constructeur();
    const a = creerAnticipation(c.construire);
    a.anticiper(document([['Chauffe-eau', '450 000']]));
    a.anticiper(document([['Chauffe-eau', '450 000']]));
    const fichier = a.construire(document([['Chauffe-eau', '450 000']]));
    c.demandes[0].finir(succes('JVBERi0x'));
    expect(await fichier).toEqual(succes('JVBERi0x'));
    expect(await a.construire(document([['Chauffe-eau', '450 000']]))).toEqual(succes('JVBERi0x'));
    expect(c.demandes).toHaveLength(1);
  });

  it.each([
    { cas: 'another row', autre: document([['Chauffe-eau', '460 000']]) },
    { cas: 'another orientation', autre: document([['Chauffe-eau', '450 000']], 'landscape') },
  ])('builds anew a document that differs by $cas', async ({ autre }) => {
    const c = constructeur();
    const a = creerAnticipation(c.construire);
    a.anticiper(document([['Chauffe-eau', '450 000']]));
    const fichier = a.construire(autre);
    expect(c.demandes.map((d) => d.requete)).toEqual([document([['Chauffe-eau', '450 000']]), autre]);
    c.demandes[1].finir(succes('AUTRE'));
    expect(await fichier).toEqual(succes('AUTRE'));
  });

  it('builds again when the build ahead failed, and reports the failure of that new build only', async () => {
    const c = constructeur();
    const a = creerAnticipation(c.construire);
    const d = document([['Vanne', '12 000']]);
    a.anticiper(d);
    c.demandes[0].finir(echec('police introuvable : Roboto-Regular.ttf'));
    const fichier = a.construire(d);
    await vi.waitFor(() => expect(c.demandes).toHaveLength(2));
    c.demandes[1].finir(echec('générateur PDF incomplet'));
    expect(await fichier).toEqual(echec('générateur PDF incomplet'));
  });

  it('lets go of the build held once the viewer closes', async () => {
    const c = constructeur();
    const a = creerAnticipation(c.construire);
    const d = document([['Tube PER', '3 500']]);
    a.anticiper(d);
    a.oublier();
    const fichier = a.construire(d);
    expect(c.demandes).toHaveLength(2);
    c.demandes[1].finir(succes('NEUF'));
    expect(await fichier).toEqual(succes('NEUF'));
  });
});
