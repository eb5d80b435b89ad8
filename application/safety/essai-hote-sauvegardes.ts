// A host for tests of the automatic backups: the key and the folder in memory, with a failure
// that can be switched on as a full disk or a missing folder would answer.
import type { FichierSauvegardeHote, HoteSauvegardes } from '../host/sauvegardes-auto';
import { echec, succes } from '../resultat';

export interface HoteEssai extends HoteSauvegardes {
  cle: string | null;
  readonly fichiers: Map<string, string>;
  /** The error text every write answers while set. */
  panneEcriture?: string;
}

export function hoteEssai(): HoteEssai {
  const fichiers = new Map<string, string>();
  const hote: HoteEssai = {
    cle: null,
    fichiers,
    lireCle: async () => succes(hote.cle),
    enregistrerCle: async (cle) => {
      hote.cle = cle;
      return succes(undefined);
    },
    oublierCle: async () => {
      hote.cle = null;
      return succes(undefined);
    },
    ecrire: async (nom, contenuBase64) => {
      if (hote.panneEcriture !== undefined) return echec(hote.panneEcriture);
      const texte = Buffer.from(contenuBase64, 'base64').toString('utf8');
      fichiers.set(nom, texte);
      return succes({ chemin: `/Documents/KORVEX Siphonix/Sauvegardes/${nom}`, taille: texte.length });
    },
    lister: async () =>
      succes([...fichiers].map(([nom, texte]): FichierSauvegardeHote => ({ nom, taille: texte.length }))),
    lire: async (nom) =>
      fichiers.has(nom) ? succes(fichiers.get(nom) as string) : echec(`Sauvegarde introuvable : ${nom}`),
    supprimer: async (nom) => (fichiers.delete(nom) ? succes(undefined) : echec(`Sauvegarde introuvable : ${nom}`)),
  };
  return hote;
}
