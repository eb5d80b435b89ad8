import { beforeEach, describe, expect, it } from 'vitest';
import { enregistrerFiche, listerFiches, type BaseKorvex } from '../engine/stockage';
import { ouvrirBaseEssai } from '../engine/stockage/essai-base';
import { PARAMETRES_DEFAUT, type OrganisationSettings } from '../documents/parametres-organisation';
import { dechiffrerParPython } from './essai-python';
import { hoteEssai, type HoteEssai } from './essai-hote-sauvegardes';
import {
  activerSauvegardeAuto,
  desactiverSauvegardeAuto,
  lireEtatSauvegardeAuto,
  lireNomSauvegardeAuto,
  ligneTableauDeBord,
  sauvegarderAutomatiquement,
} from './sauvegarde-auto';
import { restaurerSauvegarde } from './sauvegarde';

const PHRASE = 'manguier-de-pointe-noire';
const STRUCTURE: OrganisationSettings = { ...PARAMETRES_DEFAUT, niveaux: [], nomOrganisme: 'Plomberie Mbemba' };
const ROUNDS_RAPIDES = 1000;

/** A local-time instant of December 2026. */
const le = (jour: number, heure = 8) => new Date(2026, 11, jour, heure);

let base: BaseKorvex;
let hote: HoteEssai;
let stockage: Storage;

function stockageMemoire(): Storage {
  const m = new Map<string, string>();
  return {
    get length() {
      return m.size;
    },
    key: (i) => [...m.keys()][i] ?? null,
    getItem: (k) => m.get(k) ?? null,
    setItem: (k, v) => void m.set(k, v),
    removeItem: (k) => void m.delete(k),
    clear: () => m.clear(),
  };
}

beforeEach(async () => {
  base = await ouvrirBaseEssai();
  hote = hoteEssai();
  stockage = stockageMemoire();
  await enregistrerFiche(base, 'clients_plomberie', { id: 'k1', nom_complet: 'Aïcha Loemba' }, 'u');
  await enregistrerFiche(base, 'interventions_plomberie', { id: 'i1', nom_client: 'Aïcha Loemba' }, 'u');
});

const quotidienne = (maintenant: Date) =>
  sauvegarderAutomatiquement(base, { hote, structure: STRUCTURE, maintenant, stockage, quotidienne: true });

describe('la sauvegarde automatique', () => {
  it('activée avec la phrase : la clé gardée n’est pas la phrase, et Python ouvre le fichier avec la phrase', async () => {
    const activee = await activerSauvegardeAuto(base, PHRASE, {
      hote,
      structure: STRUCTURE,
      maintenant: le(15),
      stockage,
    });
    expect(activee).toMatchObject({ ok: true, valeur: 'ecrite' });
    expect(hote.cle).not.toContain(PHRASE);
    expect(JSON.parse(hote.cle as string)).toMatchObject({ iterations: 600_000 });

    const [[nom, texte]] = [...hote.fichiers];
    expect(lireNomSauvegardeAuto(nom)).toEqual({ instantMs: le(15).getTime(), fiches: 2 });
    const contenu = JSON.parse(dechiffrerParPython(texte, PHRASE)) as Record<string, unknown>;
    expect(contenu.clients_plomberie).toMatchObject([{ id: 'k1', nom_complet: 'Aïcha Loemba' }]);
    expect(contenu.structure).toMatchObject({ nomOrganisme: 'Plomberie Mbemba' });
  });

  it('se restaure par la restauration ordinaire avec la phrase, et refuse une autre phrase', async () => {
    await activerSauvegardeAuto(base, PHRASE, {
      hote,
      structure: STRUCTURE,
      maintenant: le(15),
      stockage,
      iterations: ROUNDS_RAPIDES,
    });
    const [texte] = [...hote.fichiers.values()];
    const autre = await ouvrirBaseEssai();
    expect(await restaurerSauvegarde(autre, texte, 'mauvaise-phrase', 'u')).toMatchObject({ ok: false });
    const restauree = await restaurerSauvegarde(autre, texte, PHRASE, 'u');
    expect(restauree).toMatchObject({ ok: true, valeur: { lignesRestaurees: 2 } });
    expect(await listerFiches(autre, 'clients_plomberie')).toMatchObject([{ id: 'k1' }]);
  });

  it('écrit au premier démarrage du jour quand les données ont changé, sinon rien', async () => {
    expect(await quotidienne(le(14))).toMatchObject({ ok: true, valeur: 'inactive' });
    expect(hote.fichiers.size).toBe(0);
    await activerSauvegardeAuto(base, PHRASE, {
      hote,
      structure: STRUCTURE,
      maintenant: le(15),
      stockage,
      iterations: ROUNDS_RAPIDES,
    });
    await enregistrerFiche(base, 'clients_plomberie', { id: 'k2', nom_complet: 'Jean Massamba' }, 'u');
    // Later the same day: the day was already looked at.
    expect(await quotidienne(le(15, 17))).toMatchObject({ ok: true, valeur: 'deja-faite' });
    // The next morning: a change since the last backup.
    expect(await quotidienne(le(16))).toMatchObject({ ok: true, valeur: 'ecrite' });
    // The morning after, nothing changed.
    expect(await quotidienne(le(17))).toMatchObject({ ok: true, valeur: 'inchangee' });
    expect([...hote.fichiers.keys()].map((n) => lireNomSauvegardeAuto(n)?.fiches).sort()).toEqual([2, 3]);
  });

  it('ne garde que ce que la rotation garde, et ne retire rien quand l’écriture échoue', async () => {
    await activerSauvegardeAuto(base, PHRASE, {
      hote,
      structure: STRUCTURE,
      maintenant: le(1),
      stockage,
      iterations: ROUNDS_RAPIDES,
    });
    for (let jour = 2; jour <= 12; jour += 1) {
      await enregistrerFiche(base, 'caisse_plomberie', { id: `p${jour}`, libelle_operation: 'Acompte' }, 'u');
      expect(await quotidienne(le(jour))).toMatchObject({ ok: true, valeur: 'ecrite' });
    }
    const jours = () =>
      [...hote.fichiers.keys()]
        .map((n) => new Date(lireNomSauvegardeAuto(n)?.instantMs ?? 0).getDate())
        .sort((a, b) => a - b);
    // 6–12 are the seven days; 1–6 Dec share one week (Monday 30 Nov), whose newest is the 6th.
    expect(jours()).toEqual([6, 7, 8, 9, 10, 11, 12]);

    await enregistrerFiche(base, 'caisse_plomberie', { id: 'p13', libelle_operation: 'Solde' }, 'u');
    hote.panneEcriture = 'Écriture fichier impossible : No space left on device';
    expect(await quotidienne(le(13))).toMatchObject({ ok: false });
    expect(jours()).toEqual([6, 7, 8, 9, 10, 11, 12]);
  });

  const pannes = [
    { panne: 'Écriture fichier impossible : No space left on device', conseil: /Le disque est plein/ },
    { panne: 'Création dossier impossible : Not a directory', conseil: /absent ou refuse l’écriture/ },
  ];
  it.each(pannes)(
    'un échec ($panne) est gardé pour le tableau de bord, puis effacé par la réussite suivante',
    async ({ panne, conseil }) => {
      await activerSauvegardeAuto(base, PHRASE, {
        hote,
        structure: STRUCTURE,
        maintenant: le(15),
        stockage,
        iterations: ROUNDS_RAPIDES,
      });
      expect(ligneTableauDeBord(lireEtatSauvegardeAuto(stockage))).toMatchObject({
        alerte: false,
        texte: expect.stringMatching(/^Dernière sauvegarde automatique : 15\/12\/2026 à 08:00 \(2 fiche\(s\)\)\.$/),
      });
      await enregistrerFiche(base, 'clients_plomberie', { id: 'k3', nom_complet: 'Paul' }, 'u');
      hote.panneEcriture = panne;
      expect(await quotidienne(le(16))).toEqual({ ok: false, message: panne });
      const ligne = ligneTableauDeBord(lireEtatSauvegardeAuto(stockage));
      expect(ligne?.alerte).toBe(true);
      expect(ligne?.texte).toContain(`Échec de la sauvegarde automatique du 16/12/2026 à 08:00 : ${panne}.`);
      expect(ligne?.texte).toMatch(conseil);
      expect(ligne?.texte).toContain('Dernière sauvegarde automatique : 15/12/2026');

      // The same day again: a failed day is tried at the next start.
      hote.panneEcriture = undefined;
      expect(await quotidienne(le(16, 14))).toMatchObject({ ok: true, valeur: 'ecrite' });
      expect(ligneTableauDeBord(lireEtatSauvegardeAuto(stockage))).toMatchObject({ alerte: false });
    },
  );

  it('désactivée : la clé est oubliée par l’hôte et plus rien n’est écrit', async () => {
    await activerSauvegardeAuto(base, PHRASE, {
      hote,
      structure: STRUCTURE,
      maintenant: le(15),
      stockage,
      iterations: ROUNDS_RAPIDES,
    });
    expect(await desactiverSauvegardeAuto(hote, stockage)).toMatchObject({ ok: true });
    expect(hote.cle).toBeNull();
    await enregistrerFiche(base, 'clients_plomberie', { id: 'k4', nom_complet: 'Marie' }, 'u');
    expect(await quotidienne(le(16))).toMatchObject({ ok: true, valeur: 'inactive' });
    expect(hote.fichiers.size).toBe(1);
    expect(ligneTableauDeBord(lireEtatSauvegardeAuto(stockage))).toBeUndefined();
  });
});
