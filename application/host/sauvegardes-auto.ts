// The host's commands for automatic backups: the sealed key, and the files of the backup folder
// that the host alone names. Every call answers a Resultat with the host's own error text.
import { echec, succes, texteErreur, type Resultat } from '../resultat';
import { MESSAGES_HOTE } from './messages';
import { lirePont, type PontHote } from './pont';

export interface FichierSauvegardeHote {
  readonly nom: string;
  readonly taille: number;
}

export interface SauvegardeEcriteHote {
  readonly chemin: string;
  readonly taille: number;
}

/** What the automatic backups need of the host; tests give their own. */
export interface HoteSauvegardes {
  lireCle(): Promise<Resultat<string | null>>;
  enregistrerCle(cle: string): Promise<Resultat>;
  oublierCle(): Promise<Resultat>;
  ecrire(nomFichier: string, contenuBase64: string): Promise<Resultat<SauvegardeEcriteHote>>;
  lister(): Promise<Resultat<FichierSauvegardeHote[]>>;
  lire(nomFichier: string): Promise<Resultat<string>>;
  supprimer(nomFichier: string): Promise<Resultat>;
}

async function appeler<T>(
  pont: PontHote,
  commande: string,
  args: Record<string, unknown>,
  lire: (v: unknown) => T | undefined,
): Promise<Resultat<T>> {
  try {
    const valeur = lire(await pont.invoke(commande, args));
    return valeur === undefined ? echec(MESSAGES_HOTE.reponseInattendue(commande)) : succes(valeur);
  } catch (erreur) {
    return echec(texteErreur(erreur));
  }
}

const rien = (): undefined => undefined;
const sansValeur = async (r: Promise<Resultat<null>>): Promise<Resultat> => {
  const fait = await r;
  return fait.ok ? succes(undefined) : fait;
};
const nul = (v: unknown) => (v === null || v === undefined ? null : rien());
const texte = (v: unknown) => (typeof v === 'string' ? v : rien());

function fichiers(v: unknown): FichierSauvegardeHote[] | undefined {
  if (!Array.isArray(v)) return undefined;
  const liste = v.filter(
    (f): f is FichierSauvegardeHote =>
      typeof f === 'object' && f !== null && typeof f.nom === 'string' && typeof f.taille === 'number',
  );
  return liste.length === v.length ? liste : undefined;
}

function ecrite(v: unknown): SauvegardeEcriteHote | undefined {
  if (typeof v !== 'object' || v === null) return undefined;
  const e = v as Record<string, unknown>;
  return typeof e.chemin === 'string' && typeof e.taille === 'number'
    ? { chemin: e.chemin, taille: e.taille }
    : undefined;
}

export function hoteSauvegardes(pont: PontHote): HoteSauvegardes {
  return {
    lireCle: () => appeler(pont, 'lire_cle_sauvegarde', {}, (v) => (v === null ? null : texte(v))),
    enregistrerCle: (cle) => sansValeur(appeler(pont, 'enregistrer_cle_sauvegarde', { cle }, nul)),
    oublierCle: () => sansValeur(appeler(pont, 'oublier_cle_sauvegarde', {}, nul)),
    ecrire: (nomFichier, contenuBase64) =>
      appeler(pont, 'ecrire_sauvegarde_auto', { nomFichier, contenuBase64 }, ecrite),
    lister: () => appeler(pont, 'lister_sauvegardes_auto', {}, fichiers),
    lire: (nomFichier) => appeler(pont, 'lire_sauvegarde_auto', { nomFichier }, texte),
    supprimer: (nomFichier) => sansValeur(appeler(pont, 'supprimer_sauvegarde_auto', { nomFichier }, nul)),
  };
}

/** The host's backup commands, when the page runs in the host's window. */
export function hoteSauvegardesPresent(): HoteSauvegardes | undefined {
  const pont = lirePont();
  return pont ? hoteSauvegardes(pont) : undefined;
}
