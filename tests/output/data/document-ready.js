   $('#$ID$-button').on('click', function()
   {
      if (!$('#$ID$').hasClass('open'))
      {
         clearTimeout($('#$ID$').data('close-timer'));
         $('#$ID$').removeClass('close');
         $('#$ID$').addClass('open');
         $('#$ID$-close').show();
      }
   });
   $('#$ID$-close').on('click', function()
   {
      if ($('#$ID$').hasClass('open'))
      {
         $('#$ID$').addClass('close');
         $('#$ID$-close').hide();
         $('#$ID$').data('close-timer', setTimeout(function(){ $('#$ID$').removeClass('open'); }, 1300));
      }
   });
   $('#$ID$ .menu-link.sub').on('click', function()
   {
      if ($(this).hasClass('active'))
      {
         $(this).removeClass('active');
      }
      else
      {
         $(this).addClass('active');
      }
   });
