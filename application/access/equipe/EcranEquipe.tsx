// The team screen "Équipe & Wi-Fi": sharing switch and connected devices, creation of
// collaborators with their invitation, code check, accounts, and the sync-package buttons.
import './equipe.css';
import { useCallback, useEffect, useMemo, useRef, useState, useSyncExternalStore, type ReactNode } from 'react';
import { PRODUIT } from '../../engine/definitions/produit';
import { prefixeTelephone } from '../../engine/champs/pays';
import type { BaseKorvex } from '../../engine/stockage';
import type { CategorieReseau } from '../../host/reseau';
import { ouvrirMessageWhatsApp } from '../../host/whatsapp';
import { texteErreur, type Resultat } from '../../resultat';
import { BlocInvitation, type Copie } from './BlocInvitation';
import { CartePartage } from './CartePartage';
import { useCategorieReseau } from './categorie-reseau';
import {
  formulaireInitial,
  viderApresCreation,
  type ActionCompte,
  type CompteEquipe,
  type FormulaireCollaborateur,
  type Hachage,
} from './collaborateurs';
import {
  basculerCollaborateur,
  creerCollaborateur,
  lireComptesEquipe,
  reinviterCollaborateur,
  revoquerAppareil,
  verifierCodeInvitation,
  type ContexteEquipe,
} from './depot-equipe';
import {
  baseLien,
  lignesComptes,
  lignesSessions,
  nomProprietaire,
  prefixeSuivi,
  type LigneSession,
  type OutilsInvitation,
  type PartageEquipe,
} from './ecran-equipe';
import { FormulaireCreation, FormulaireVerification } from './FormulairesEquipe';
import { invitationAffichee, messageInvitation, type Invitation } from './invitations';
import { MESSAGES_EQUIPE } from './messages';
import { TableComptes } from './TableComptes';

export interface ProprietesEcranEquipe {
  readonly base: BaseKorvex;
  /** `identifiant` of the connected account: journal lines are written under it. */
  readonly utilisateur: string;
  /** The organisation's country: the WhatsApp field starts with its dialling code. */
  readonly paysCode?: string;
  readonly partage: PartageEquipe;
  readonly outils: OutilsInvitation;
  /** The sync-package buttons; what they report goes to the screen's message. */
  readonly paquetsSync?: (surMessage: (texte: string) => void) => ReactNode;
  /** The page's origin, the link base while sharing is off. */
  readonly origine?: string;
  /** Reads the category of the PC's network (the host's); none: nothing is said about it. */
  readonly categorieReseau?: () => Promise<CategorieReseau>;
  /** Tests use a fast hash; the application the standard one. */
  readonly hacher?: Hachage;
}

/** The accounts as stored, read when the screen opens and whenever sharing reports. */
function useComptes(base: BaseKorvex, partage: PartageEquipe): [CompteEquipe[], () => Promise<void>] {
  const [comptes, setComptes] = useState<CompteEquipe[]>([]);
  const recharger = useCallback(async () => setComptes(await lireComptesEquipe(base)), [base]);
  useEffect(() => {
    void recharger();
    // A pull may bring accounts personalised on a phone.
    return partage.abonner(() => void recharger());
  }, [recharger, partage]);
  return [comptes, recharger];
}

/** The form, whose WhatsApp field follows the country until a number is typed. */
function useFormulaire(paysCode: string | undefined) {
  const prefixe = prefixeTelephone(paysCode);
  const [formulaire, setFormulaire] = useState<FormulaireCollaborateur>(() => formulaireInitial(prefixe));
  const prefixeVu = useRef(prefixe);
  useEffect(() => {
    if (prefixeVu.current === prefixe) return;
    const ancien = prefixeVu.current;
    prefixeVu.current = prefixe;
    setFormulaire((f) => ({ ...f, telephoneWhatsapp: prefixeSuivi(f.telephoneWhatsapp, ancien, prefixe) }));
  }, [prefixe]);
  return [formulaire, setFormulaire] as const;
}

export function EcranEquipe(p: ProprietesEcranEquipe) {
  const { base, partage, outils, utilisateur } = p;
  const abonner = useCallback((e: () => void) => partage.abonner(e), [partage]);
  const statut = useSyncExternalStore(abonner, () => partage.statut());
  const [comptes, rechargerComptes] = useComptes(base, partage);
  const categorieReseau = useCategorieReseau(p.categorieReseau);
  const [formulaire, setFormulaire] = useFormulaire(p.paysCode);
  const [invitation, setInvitation] = useState<Invitation | null>(null);
  const [code, setCode] = useState('');
  const [message, setMessage] = useState('');
  const [occupe, setOccupe] = useState(false);
  const [retirees, setRetirees] = useState<ReadonlySet<string>>(() => new Set());
  // Enter in a form while an action runs must not start a second one before the buttons grey out.
  const enCours = useRef(false);

  const origine = p.origine ?? globalThis.location?.origin ?? '';
  const contexte: ContexteEquipe = { base, utilisateur, baseLien: baseLien(statut, origine), hacher: p.hacher };
  const sessions = useMemo(() => lignesSessions(statut.sessions, retirees), [statut.sessions, retirees]);
  const lignes = useMemo(() => lignesComptes(comptes), [comptes]);
  const texteInvitation =
    invitation === null
      ? ''
      : messageInvitation(invitation, {
          nomApplication: PRODUIT.nom,
          nomWifi: formulaire.nomWifi,
          nomProprietaire: nomProprietaire(comptes, utilisateur),
        });

  /** One action at a time; its message replaces the last one, a thrown store error included. */
  const executer = async <V,>(operation: () => Promise<Resultat<V>>, apres?: (valeur: V) => Promise<void> | void) => {
    if (enCours.current) return;
    enCours.current = true;
    setOccupe(true);
    try {
      const resultat = await operation();
      if (resultat.ok) await apres?.(resultat.valeur);
      setMessage(resultat.message ?? '');
    } catch (erreur) {
      setMessage(texteErreur(erreur));
    } finally {
      enCours.current = false;
      setOccupe(false);
    }
  };

  const surBasculer = () =>
    executer(
      () => partage.basculer(utilisateur),
      (nouveau) => {
        // The link on display now points at the server the phones can reach.
        if (nouveau.actif) setInvitation((i) => (i === null ? i : invitationAffichee(i, nouveau.url_base)));
      },
    );

  const surCreer = () =>
    executer(
      () => creerCollaborateur(contexte, formulaire),
      async (issue) => {
        setInvitation(issue.invitation);
        setFormulaire(viderApresCreation);
        await rechargerComptes();
        await partage.pousserMaintenant();
      },
    );

  const surActionCompte = (action: ActionCompte, compteId: string) =>
    action === 'inviter'
      ? executer(
          () => reinviterCollaborateur(contexte, compteId),
          async ({ invitation: nouvelle }) => {
            setInvitation(nouvelle);
            await partage.pousserMaintenant();
          },
        )
      : executer(
          () => basculerCollaborateur(contexte, compteId),
          async () => {
            await rechargerComptes();
            await partage.apresRevocation();
          },
        );

  const surValiderCode = () =>
    executer(
      () => verifierCodeInvitation(contexte, code),
      () => setCode(''),
    );

  const surRevoquerAppareil = (ligne: LigneSession) =>
    executer(
      () => revoquerAppareil(contexte, ligne.session),
      () => setRetirees((r) => new Set(r).add(ligne.session.token)),
    );

  const surCopier = async (copie: Copie, element: HTMLElement | null) => {
    if (invitation === null) return;
    const resultat =
      copie === 'lien'
        ? await outils.copierTexte(invitation.lien_local, MESSAGES_EQUIPE.lienCopie)
        : await outils.copierTexte(texteInvitation, MESSAGES_EQUIPE.messageCopie);
    // Nothing reached the clipboard: the text is selected for a copy by hand.
    if (!resultat.ok && element !== null) outils.selectionnerTexte(element);
    setMessage(resultat.message ?? '');
  };

  const surWhatsapp = () => {
    if (invitation === null) return;
    void executer(async () => {
      const ouvert = await ouvrirMessageWhatsApp(texteInvitation, invitation.telephone_whatsapp);
      return { ok: true, valeur: undefined, message: ouvert.message };
    });
  };

  return (
    <section className="korvex-equipe" data-testid="ecran-equipe">
      <CartePartage
        statut={statut}
        categorieReseau={categorieReseau}
        sessions={sessions}
        message={message}
        occupe={occupe}
        surBasculer={() => void surBasculer()}
        surRevoquerAppareil={(l) => void surRevoquerAppareil(l)}
        surFermerMessage={() => setMessage('')}
      />
      <FormulaireCreation
        valeurs={formulaire}
        occupe={occupe}
        surChange={setFormulaire}
        surCreer={() => void surCreer()}
      />
      {invitation !== null && (
        <BlocInvitation
          invitation={invitation}
          message={texteInvitation}
          imageQr={outils.imageQr}
          occupe={occupe}
          surCopier={(c, e) => void surCopier(c, e)}
          surWhatsapp={surWhatsapp}
        />
      )}
      <FormulaireVerification
        code={code}
        occupe={occupe}
        surChange={setCode}
        surValider={() => void surValiderCode()}
      />
      <TableComptes lignes={lignes} occupe={occupe} surAction={(a, id) => void surActionCompte(a, id)} />
      {p.paquetsSync && <div className="korvex-equipe-actions korvex-equipe-paquets">{p.paquetsSync(setMessage)}</div>}
    </section>
  );
}
