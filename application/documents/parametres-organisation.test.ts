import { describe, expect, it } from 'vitest';
import { ouvrirBaseEssai } from '../engine/stockage/essai-base';
import { lireJournal, verifierJournal } from '../engine/stockage/journal';
import {
  avecPays,
  chargerParametres,
  fusionnerParametres,
  importerVisuel,
  PARAMETRES_DEFAUT,
  parametresInitiaux,
  sauvegarderParametres,
  visuelAffiche,
} from './parametres-organisation';

describe('reading the settings', () => {
  it('merges a stored record over the defaults, member by member', () => {
    expect(PARAMETRES_DEFAUT.mentionsDroite).toBe('République du Congo\nDevise : FCFA (XAF)');
    const lu = fusionnerParametres({
      nomOrganisme: 'Plomberie Ngoma',
      apposerSignature: true,
      devise: 42,
      niveaux: 'x',
    });
    expect(lu).toEqual({ ...PARAMETRES_DEFAUT, nomOrganisme: 'Plomberie Ngoma', apposerSignature: true });
    expect(lu.apposerCachet).toBe(false);
    for (const illisible of [undefined, null, 'texte', [1]])
      expect(fusionnerParametres(illisible)).toEqual(PARAMETRES_DEFAUT);
  });

  it('shows an image only with its flag on and the image present', () => {
    const p = fusionnerParametres({ apposerSignature: true });
    expect(visuelAffiche(p, 'signatureDataUrl')).toBe(false);
    expect(visuelAffiche({ ...p, signatureDataUrl: 'data:image/png;base64,AA' }, 'signatureDataUrl')).toBe(true);
    expect(visuelAffiche({ ...p, cachetDataUrl: 'data:image/png;base64,AA' }, 'cachetDataUrl')).toBe(false);
  });
});

describe('country and first set-up', () => {
  it('replaces the mentions typed before when a country is chosen', () => {
    const p = avecPays({ ...PARAMETRES_DEFAUT, niveaux: [], mentionsDroite: 'Texte libre' }, 'SN');
    expect(p).toMatchObject({ paysCode: 'SN', devise: 'FCFA', mentionsDroite: 'Sénégal\nDevise : FCFA (XOF)' });
    expect(avecPays(p, 'CD').devise).toBe('CDF');
  });

  it('trims the answers and fills the empty ones', () => {
    expect(
      parametresInitiaux({
        nomOrganisme: '  ',
        paysCode: 'CM',
        villeSignature: ' Douala ',
        signataireNom: ' A. B ',
        signataireFonction: '',
      }),
    ).toEqual({
      ...PARAMETRES_DEFAUT,
      paysCode: 'CM',
      mentionsDroite: 'Cameroun\nDevise : FCFA (XAF)',
      villeSignature: 'Douala',
      signataireNom: 'A. B',
    });
  });
});

describe('saving the settings', () => {
  it('stores the record and journals MAJ_PARAMETRES with the organisation name', async () => {
    const base = await ouvrirBaseEssai();
    expect(await chargerParametres(base)).toEqual(PARAMETRES_DEFAUT);
    const parametres = { ...PARAMETRES_DEFAUT, niveaux: ['Agrément 12'], nomOrganisme: 'Siphon & Fils' };
    expect(await sauvegarderParametres(base, parametres, 'proprietaire')).toEqual({
      ok: true,
      valeur: parametres,
      message: 'Identité et préférences documentaires enregistrées.',
    });
    expect(await chargerParametres(base)).toEqual(parametres);
    expect((await lireJournal(base)).map((l) => [l.utilisateur, l.action, l.cible, l.details])).toEqual([
      ['proprietaire', 'MAJ_PARAMETRES', 'structure', 'Siphon & Fils'],
    ]);
  });

  it('imports an image as a data URL with its flag on, and refuses an unreadable file', async () => {
    const base = await ouvrirBaseEssai();
    const image = new Blob([new Uint8Array([137, 80, 78, 71])], { type: 'image/png' });
    const resultat = await importerVisuel(base, { ...PARAMETRES_DEFAUT, niveaux: [] }, 'logoDataUrl', image, 'p');
    expect(resultat).toMatchObject({ ok: true, message: 'Visuel importé et activé pour vos documents A4.' });
    expect(await chargerParametres(base)).toMatchObject({
      logoDataUrl: 'data:image/png;base64,iVBORw==',
      afficherLogo: true,
    });
    const illisible = { type: 'image/png', arrayBuffer: () => Promise.reject(new Error('lu')) } as unknown as Blob;
    expect(await importerVisuel(base, PARAMETRES_DEFAUT, 'cachetDataUrl', illisible, 'p')).toEqual({
      ok: false,
      message: 'Impossible de charger ce fichier image.',
    });
    expect(await verifierJournal(base)).toEqual({ intact: true, total: 1 });
  });
});
