import { useState, type ChangeEvent } from 'react';
import { flushSync } from 'react-dom';
import type { BaseKorvex } from '../engine/stockage';
import type { OrganisationSettings } from '../documents/parametres-organisation';
import { apercuRestauration, compterTablesModules, type ApercuRestauration } from './apercu-restauration';
import { laisserPeindre } from './attente';
import { DialogueConfirmerRestauration } from './DialogueConfirmerRestauration';
import { DialogueSauvegarde } from './DialogueSauvegarde';
import { IconeSurete } from './IconeSurete';
import type { HoteSauvegardes } from '../host/sauvegardes-auto';
import { SectionSauvegardeAuto } from './SectionSauvegardeAuto';
import { lireTexteFichier } from './octets';
import { pourcentProgression } from './progression';
import { MESSAGES, TEXTES_SAUVEGARDE as T } from './messages';
import {
  appliquerSauvegarde,
  erreurPhrase,
  exporterSauvegarde,
  ouvrirSauvegarde,
  type Restauration,
} from './sauvegarde';
import './surete.css';

export interface ProprietesSectionSauvegarde {
  base: BaseKorvex;
  /** The organisation settings in force: they go into the backup. */
  parametres: OrganisationSettings;
  /** The connected user's identifiant ("proprietaire" when none). */
  utilisateur: string;
  /** The settings screen's status line. */
  surMessage: (message: string) => void;
  /** After a restore: adopt `parametres` when present and recount the dashboard. */
  surRestauration: (restauration: Restauration) => void | Promise<void>;
  /** Tells the shell whether the dialog is open, so its back action can close it. */
  surDialogue?: (ouvert: boolean) => void;
  /** Replaces the file saving of the host (tests). */
  enregistrer?: Parameters<typeof exporterSauvegarde>[1]['enregistrer'];
  /** The host's backup folder and key: the automatic backups exist only with it. */
  hote?: HoteSauvegardes;
}

/** The restore asks its phrase, then shows what it would replace before writing anything. */
type Dialogue =
  | { mode: 'export' }
  | { mode: 'restauration'; texte: string }
  | { mode: 'confirmation'; contenu: Record<string, unknown>; apercu: ApercuRestauration };

/** The settings screen's backup buttons and their pass phrase dialog. */
export function SectionSauvegarde(props: ProprietesSectionSauvegarde) {
  const [dialogue, setDialogueEtat] = useState<Dialogue | null>(null);
  const [progression, setProgression] = useState<number | undefined>(undefined);
  // Drawn at once: a scheduled render could come only after the last batch on a busy machine.
  const suivre = (faites: number, total: number) => flushSync(() => setProgression(pourcentProgression(faites, total)));

  const setDialogue = (d: Dialogue | null) => {
    setDialogueEtat(d);
    setProgression(undefined);
    props.surDialogue?.(d !== null);
  };

  const choisirFichier = async (e: ChangeEvent<HTMLInputElement>) => {
    const fichier = e.target.files?.[0];
    // Cleared so that the same file can be chosen again.
    e.target.value = '';
    if (!fichier) return;
    setDialogue({ mode: 'restauration', texte: await lireTexteFichier(fichier) });
  };

  const valider = async (phrase: string, confirmation?: string): Promise<string | undefined> => {
    if (!dialogue) return undefined;
    const erreur = erreurPhrase(phrase, dialogue.mode === 'export' ? (confirmation ?? '') : undefined);
    if (erreur !== undefined) return erreur;
    setProgression(undefined);
    await laisserPeindre();
    if (dialogue.mode === 'export') {
      const resultat = await exporterSauvegarde(props.base, {
        structure: props.parametres,
        phrase,
        enregistrer: props.enregistrer,
        surProgression: suivre,
      });
      if (!resultat.ok) return resultat.message;
      setDialogue(null);
      props.surMessage(resultat.message ?? '');
      return undefined;
    }
    if (dialogue.mode !== 'restauration') return undefined;
    const contenu = await ouvrirSauvegarde(dialogue.texte, phrase);
    if (!contenu.ok) return contenu.message;
    try {
      const apercu = apercuRestauration(contenu.valeur, await compterTablesModules(props.base));
      setDialogue({ mode: 'confirmation', contenu: contenu.valeur, apercu });
    } catch {
      return MESSAGES.sauvegardeInvalide;
    }
    return undefined;
  };

  const remplacer = async (contenu: Record<string, unknown>): Promise<string | undefined> => {
    setProgression(undefined);
    await laisserPeindre();
    const resultat = await appliquerSauvegarde(props.base, contenu, props.utilisateur, suivre);
    if (!resultat.ok) return resultat.message;
    try {
      await props.surRestauration(resultat.valeur);
    } catch {
      return MESSAGES.sauvegardeInvalide;
    }
    setDialogue(null);
    props.surMessage(resultat.message ?? '');
    return undefined;
  };

  return (
    <>
      <div className="korvex-surete-actions">
        <button
          type="button"
          className="korvex-bouton secondaire"
          data-testid="btn-exporter-sauvegarde"
          onClick={() => setDialogue({ mode: 'export' })}
        >
          <IconeSurete nom="exporter" />
          {T.boutonExporter}
        </button>
        <label className="korvex-bouton secondaire korvex-surete-fichier">
          <IconeSurete nom="importer" />
          {T.boutonRestaurer}
          <input type="file" accept="application/json,.json" hidden onChange={(e) => void choisirFichier(e)} />
        </label>
        {dialogue && dialogue.mode !== 'confirmation' && (
          <DialogueSauvegarde
            key={dialogue.mode}
            mode={dialogue.mode}
            surValider={valider}
            surAnnuler={() => setDialogue(null)}
            progression={progression}
          />
        )}
        {dialogue?.mode === 'confirmation' && (
          <DialogueConfirmerRestauration
            apercu={dialogue.apercu}
            surRemplacer={() => remplacer(dialogue.contenu)}
            surAnnuler={() => setDialogue(null)}
            progression={progression}
          />
        )}
      </div>
      {props.hote && (
        <SectionSauvegardeAuto
          base={props.base}
          parametres={props.parametres}
          hote={props.hote}
          surRestaurer={(texte) => setDialogue({ mode: 'restauration', texte })}
          surMessage={props.surMessage}
        />
      )}
    </>
  );
}
