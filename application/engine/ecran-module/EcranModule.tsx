// The module screen: one screen for every module, driven by its definition. It owns the
// views (list, form, record), the loaded records, the list criteria, the selection, the
// dialogs and the writer; the form's inner rules live in ../formulaire.
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { ouvrirMessageWhatsApp } from '../../host/whatsapp';
import { ecouterRetourModule } from '../../interface/evenements-retour';
import type { ProprietesEcranModule, VueModule } from './contrat';
import { trouverModuleParId } from '../definitions';
import type { Fiche, ModuleDefinition } from '../definitions/types';
import { cleBrouillon, ecrireBrouillon, effacerBrouillon, lireBrouillon } from '../formulaire/brouillon';
import { changerValeur, etatModification, etatNouveau, type EtatFormulaire } from '../formulaire/etat';
import { enregistrerFormulaire, MESSAGES_FORMULAIRE } from '../formulaire/enregistrement';
import { DialogueModifications } from '../formulaire/DialogueModifications';
import { DialogueCreationRapide } from '../formulaire/DialogueCreationRapide';
import { creerRapidement, ouvrirCreationRapide, type EtatCreationRapide } from '../formulaire/creation-rapide';
import { VueFormulaire } from '../formulaire/VueFormulaire';
import { BarreRetour } from '../../interface/BarreRetour';
import { BarreMessage } from './BarreMessage';
import { chargerFiches, type FichesChargees } from './chargement';
import { DialogueSuppression } from './DialogueSuppression';
import { ecrivainDistant, ecrivainLocal, type EnvoyeurMutation } from './ecrivain';
import { FeuilleActionsLigne } from './FeuilleActionsLigne';
import { calculerListeAffichee, TOUS_STATUTS, type CriteresListe } from '../liste';
import { triApresClic } from '../liste/tri';
import { etatListeInitial, memoriserEtatListe } from '../liste/memoire-liste';
import { VueFiche } from './VueFiche';
import { VueListe } from './VueListe';
import { recapitulatifWhatsApp } from './whatsapp';
import {
  ACTIONS_FICHE_MOTEUR,
  type ActionFiche,
  type ContexteAction,
  type LieuAction,
  type OutilsAction,
} from './actions-fiche';
import './ecran-module.css';

/**
 * What later parts of the shell add: on a secondary device the tables of the sharing snapshot and
 * the Mutation sender; where training is offered, the way to switch this module into it.
 */
export interface PartageEcranModule {
  tablesExternes?: Readonly<Record<string, readonly Fiche[]>>;
  envoyerMutation?: EnvoyeurMutation;
  surDemarrerFormation?: () => void;
  /** The record actions offered; the engine's own by default. */
  actions?: readonly ActionFiche[];
  /** Opens another view of the application through the shell's navigation. */
  surOuvrirVue?: (vue: string, parametres?: unknown) => void;
}

export type ProprietesEcranModuleComplet = ProprietesEcranModule & PartageEcranModule;

export const MESSAGE_SUPPRESSION_REFUSEE = "Votre rôle ne permet pas la suppression d'enregistrements.";

interface DemandeSuppression {
  ids: string[];
  nom: string;
}

export function EcranModule(props: ProprietesEcranModuleComplet) {
  const module = trouverModuleParId(props.moduleId);
  return module ? <EcranModuleDefini {...props} module={module} /> : null;
}

function EcranModuleDefini(props: ProprietesEcranModuleComplet & { module: ModuleDefinition }) {
  const { module, devise, modeFormation, classeEcran } = props;
  const telephone = classeEcran === 'telephone';
  const { peutEcrire, peutSupprimer } = props.droits;
  const distant = props.envoyerMutation !== undefined && !modeFormation;
  const ecrivain = useMemo(
    () =>
      props.envoyerMutation && !modeFormation
        ? ecrivainDistant(props.envoyerMutation)
        : ecrivainLocal(props.utilisateur, modeFormation),
    // The writer is chosen once for the life of the screen.
    [],
  );

  const [initial] = useState(() => etatListeInitial(module));
  const [vue, setVue] = useState<VueModule>('liste');
  const [fiches, setFiches] = useState<readonly Fiche[]>([]);
  const [tablesReference, setTablesReference] = useState<Readonly<Record<string, readonly Fiche[]>>>({});
  // Only the first load replaces the list by its loading text: later reloads keep the list in place.
  const [chargement, setChargement] = useState(true);
  const [criteres, setCriteres] = useState<CriteresListe>(() => ({
    recherche: initial.recherche,
    filtreStatut: initial.filtreStatut,
    triColonne: initial.triColonne,
    triSens: initial.triSens,
  }));
  const [selection, setSelection] = useState<ReadonlySet<string>>(new Set());
  const [formulaire, setFormulaire] = useState<EtatFormulaire | null>(null);
  const [ficheOuverte, setFicheOuverte] = useState<Fiche | null>(null);
  const [message, setMessage] = useState('');
  const [suppression, setSuppression] = useState<DemandeSuppression | null>(null);
  const [actionsLigne, setActionsLigne] = useState<Fiche | null>(null);
  const [protectionSaisie, setProtectionSaisie] = useState(false);
  const [creationRapide, setCreationRapide] = useState<EtatCreationRapide | null>(null);
  const [enCours, setEnCours] = useState(false);
  const [actionEnCours, setActionEnCours] = useState<string | null>(null);
  const scrollARestaurer = useRef<number | null>(initial.scrollY);
  const numeroChargement = useRef(0);

  // Loading: the local store, or the snapshot tables on a secondary device.
  const recharger = useCallback(async (): Promise<FichesChargees> => {
    const numero = ++numeroChargement.current;
    const charge = await chargerFiches(module, modeFormation, distant ? (props.tablesExternes ?? {}) : null);
    if (numero === numeroChargement.current) {
      setFiches(charge.fiches);
      setTablesReference(charge.references);
      setFicheOuverte((ouverte) => (ouverte ? (charge.fiches.find((f) => f.id === ouverte.id) ?? ouverte) : ouverte));
      setChargement(false);
    }
    return charge;
  }, [module, modeFormation, distant, props.tablesExternes]);

  useEffect(() => {
    void recharger();
  }, [recharger]);

  // The displayed list: the engine keeps each column's sorted order, so a keystroke only filters.
  const affichees = useMemo(() => calculerListeAffichee(module, fiches, criteres), [module, fiches, criteres]);

  useEffect(() => {
    props.surVueChangee(vue);
  }, [vue]);
  const modifie = vue === 'formulaire' && formulaire?.modifie === true;
  useEffect(() => {
    props.surModificationsEnCours(modifie);
  }, [modifie]);

  // Back to the list at the remembered scroll position, once the list is drawn.
  useLayoutEffect(() => {
    if (vue === 'liste' && !chargement && scrollARestaurer.current !== null) {
      window.scrollTo(0, scrollARestaurer.current);
      scrollARestaurer.current = null;
    }
  }, [vue, chargement]);

  const memoriser = (suivants: CriteresListe) =>
    memoriserEtatListe(module.id, { ...suivants, scrollY: window.scrollY });
  const changerCriteres = (changement: Partial<CriteresListe>) => {
    const suivants = { ...criteres, ...changement };
    setCriteres(suivants);
    memoriser(suivants);
  };

  const quitterPourVue = (suivante: VueModule) => {
    memoriser(criteres);
    setVue(suivante);
    window.scrollTo(0, 0);
  };

  const retourListe = () => {
    setVue('liste');
    setFormulaire(null);
    setProtectionSaisie(false);
    setCreationRapide(null);
    scrollARestaurer.current = etatListeInitial(module).scrollY;
  };

  const quitterVue = () => {
    if (vue === 'formulaire' && formulaire?.modifie) setProtectionSaisie(true);
    else retourListe();
  };

  const ouvrirNouveau = () => {
    if (!peutEcrire) return setMessage(MESSAGES_FORMULAIRE.creationRefusee);
    setFormulaire(etatNouveau(module, lireBrouillon(cleBrouillon(module.id, modeFormation))));
    quitterPourVue('formulaire');
  };

  const ouvrirModification = (fiche: Fiche) => {
    setActionsLigne(null);
    if (!peutEcrire) return setMessage(MESSAGES_FORMULAIRE.modificationRefusee);
    setFormulaire(etatModification(module, fiche));
    quitterPourVue('formulaire');
  };

  const ouvrirFiche = (fiche: Fiche) => {
    setActionsLigne(null);
    setFicheOuverte(fiche);
    quitterPourVue('fiche');
  };

  const changerChamp = (cle: string, valeur: unknown, references = tablesReference) => {
    if (!formulaire) return;
    const suivant = changerValeur(module, formulaire, cle, valeur, references);
    setFormulaire(suivant);
    if (suivant.idEdition === null) ecrireBrouillon(cleBrouillon(module.id, modeFormation), suivant.valeurs);
  };

  const enregistrer = async () => {
    if (!formulaire || enCours) return;
    setEnCours(true);
    try {
      const issue = await enregistrerFormulaire(module, formulaire, peutEcrire, ecrivain);
      if (issue.issue === 'role') setMessage(issue.message);
      else if (issue.issue === 'invalide') {
        setFormulaire({ ...formulaire, erreurs: issue.erreurs });
        setProtectionSaisie(false);
      } else if (issue.issue === 'echec') {
        setMessage(issue.message);
        setProtectionSaisie(false);
        if (issue.conflit) retourListe();
      } else {
        if (formulaire.idEdition === null) effacerBrouillon(cleBrouillon(module.id, modeFormation));
        setMessage(issue.message);
        if (issue.fiche) setFicheOuverte(issue.fiche);
        retourListe();
        props.surDonneesChangees();
        await recharger();
      }
    } catch (erreur) {
      // A store failure leaves the form open with its values and no new message.
      console.error(erreur);
    } finally {
      setEnCours(false);
    }
  };

  const demanderSuppression = (demande: DemandeSuppression) => {
    setActionsLigne(null);
    if (!peutSupprimer) return setMessage(MESSAGE_SUPPRESSION_REFUSEE);
    setSuppression(demande);
  };

  const confirmerSuppression = async () => {
    if (!suppression || enCours) return;
    setEnCours(true);
    try {
      const issue = await ecrivain.supprimer(module.table, suppression.ids);
      setSuppression(null);
      if (!issue.ok) {
        setMessage(issue.message ?? '');
        return;
      }
      const supprimes = new Set(suppression.ids);
      setSelection((s) => new Set([...s].filter((id) => !supprimes.has(id))));
      if (ficheOuverte && supprimes.has(ficheOuverte.id)) {
        setFicheOuverte(null);
        if (vue === 'fiche') retourListe();
      }
      setMessage(`${suppression.ids.length} élément(s) supprimé(s) définitivement.`);
      props.surDonneesChangees();
      await recharger();
    } finally {
      setEnCours(false);
    }
  };

  const outils: OutilsAction = {
    ouvrirFiche,
    ouvrirModification,
    demanderSuppression: (ids, nom) => demanderSuppression({ ids, nom }),
    envoyerWhatsApp: async (fiche) => {
      await ouvrirMessageWhatsApp(recapitulatifWhatsApp(module, fiche, props.structure.nomOrganisme, devise));
    },
    ouvrirVue: (id, parametres) => props.surOuvrirVue?.(id, parametres),
  };
  const contexteAction: ContexteAction = {
    module,
    droits: props.droits,
    secondaire: props.envoyerMutation !== undefined,
    modeFormation,
  };
  const executerAction = async (action: ActionFiche, lieu: LieuAction, cibles: readonly Fiche[]) => {
    if (actionEnCours !== null) return;
    if (lieu === 'feuille') setActionsLigne(null);
    setActionEnCours(action.id);
    try {
      const resultat = await action.executer(cibles, outils, { ...contexteAction, lieu });
      if (resultat.message !== undefined) setMessage(resultat.message);
    } finally {
      setActionEnCours(null);
    }
  };
  const proprietesActions = {
    actions: props.actions ?? ACTIONS_FICHE_MOTEUR,
    contexte: contexteAction,
    enCours: actionEnCours,
    surExecuter: (action: ActionFiche, lieu: LieuAction, cibles: readonly Fiche[]) =>
      void executerAction(action, lieu, cibles),
  };

  const creerRapide = async () => {
    if (!creationRapide || enCours) return;
    setEnCours(true);
    try {
      const issue = await creerRapidement(creationRapide, peutEcrire, ecrivain);
      if (!issue.ok) return setCreationRapide({ ...creationRapide, erreur: issue.erreur });
      const cle = creationRapide.cleChamp;
      setCreationRapide(null);
      const charge = await recharger();
      changerChamp(cle, issue.libelle, charge.references);
      setMessage(issue.message);
    } finally {
      setEnCours(false);
    }
  };

  // The application's back action: the innermost dialog first, then the view.
  const traiterRetour = useRef<() => boolean>(() => false);
  traiterRetour.current = () => {
    if (protectionSaisie) return (setProtectionSaisie(false), true);
    if (suppression) return (setSuppression(null), true);
    if (actionsLigne) return (setActionsLigne(null), true);
    if (creationRapide) return (setCreationRapide(null), true);
    if (vue !== 'liste') return (quitterVue(), true);
    return false;
  };
  useEffect(() => ecouterRetourModule(() => traiterRetour.current()), []);

  const titreContexte =
    vue === 'formulaire'
      ? `${formulaire?.idEdition ? 'Modifier' : 'Nouveau'} · ${module.objetCentral}`
      : `Fiche · ${module.objetCentral}`;

  return (
    <div className="korvex-ecran-module" data-testid={`module-${module.id}`}>
      {vue !== 'liste' && (
        <BarreRetour
          classe="korvex-barre-contextuelle"
          testId="barre-contextuelle-module"
          testIdRetour="btn-retour-vue-module"
          surRetour={quitterVue}
        >
          <span className="korvex-barre-contextuelle-titre">{titreContexte}</span>
          <button
            type="button"
            className="korvex-bouton-discret"
            data-testid="btn-fermer-vue-module"
            onClick={quitterVue}
          >
            {vue === 'formulaire' ? 'Annuler' : 'Fermer'}
          </button>
        </BarreRetour>
      )}
      <BarreMessage message={message} surFermeture={() => setMessage('')} />
      {vue === 'liste' && (
        <VueListe
          module={module}
          toutes={fiches}
          fiches={affichees}
          chargement={chargement}
          criteres={criteres}
          devise={devise}
          selection={selection}
          telephone={telephone}
          peutEcrire={peutEcrire}
          actions={proprietesActions}
          surRecherche={(recherche) => changerCriteres({ recherche })}
          surFiltre={(filtreStatut) => changerCriteres({ filtreStatut })}
          surTri={(cle) => changerCriteres(triApresClic(criteres, cle))}
          surEffacerFiltres={() => changerCriteres({ recherche: '', filtreStatut: TOUS_STATUTS })}
          surAjouter={ouvrirNouveau}
          surSelection={(id, choisi) =>
            setSelection((s) => {
              const suivante = new Set(s);
              if (choisi) suivante.add(id);
              else suivante.delete(id);
              return suivante;
            })
          }
          surToutSelectionner={(choisi) => setSelection(choisi ? new Set(affichees.map((f) => f.id)) : new Set())}
          surOuvrir={ouvrirFiche}
          surModifier={ouvrirModification}
          surActions={setActionsLigne}
        />
      )}
      {vue === 'formulaire' && formulaire && (
        <VueFormulaire
          module={module}
          etat={formulaire}
          devise={devise}
          telephone={telephone}
          grandEcran={!telephone}
          enregistrementEnCours={enCours}
          tablesReference={tablesReference}
          surChangement={changerChamp}
          surEnregistrer={() => void enregistrer()}
          surQuitter={quitterVue}
          surEntrainement={modeFormation ? undefined : props.surDemarrerFormation}
          surCreationRapide={(cleChamp, cible) => setCreationRapide(ouvrirCreationRapide(cible, cleChamp))}
        />
      )}
      {vue === 'fiche' && ficheOuverte && (
        <VueFiche
          module={module}
          fiche={ficheOuverte}
          devise={devise}
          grandEcran={!telephone}
          actions={proprietesActions}
          surRetourListe={quitterVue}
        />
      )}
      {actionsLigne && (
        <FeuilleActionsLigne fiche={actionsLigne} actions={proprietesActions} surFermer={() => setActionsLigne(null)} />
      )}
      {suppression && (
        <DialogueSuppression
          nom={suppression.nom}
          enCours={enCours}
          surAnnuler={() => setSuppression(null)}
          surConfirmer={() => void confirmerSuppression()}
        />
      )}
      {protectionSaisie && (
        <DialogueModifications
          surContinuer={() => setProtectionSaisie(false)}
          surAbandonner={retourListe}
          surEnregistrer={() => void enregistrer()}
        />
      )}
      {creationRapide && (
        <DialogueCreationRapide
          etat={creationRapide}
          devise={devise}
          enCours={enCours}
          surChangement={(cle, valeur) =>
            setCreationRapide((c) => (c ? { ...c, valeurs: { ...c.valeurs, [cle]: valeur }, erreur: '' } : c))
          }
          surCreer={() => void creerRapide()}
          surFermer={() => setCreationRapide(null)}
        />
      )}
    </div>
  );
}
